// plumtwist-sim bot and sweep: the commands' option parsing and output.
//
//   bot --level N --runs K [--seed S] [--jobs J] [--levels DIR] [--assets DIR]
//   sweep [--levels A..B|N,N,...] [--runs K] [--seed S] [--jobs J] [--dir DIR]
//         [--assets DIR] [--out DIR] [--plan FILE] [--calibrate]
#pragma once

#include <string>
#include <vector>

int botMain(const std::vector<std::string>& args, const std::string& packageRoot);
int sweepMain(const std::vector<std::string>& args, const std::string& packageRoot,
              const std::string& sourceRoot);
