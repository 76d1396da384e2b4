// Shared by the engine-core tests: a fresh headless run per test with a
// running scene to hang nodes on, and a node that reports its life cycle.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Headless.h"
#include "platform/Renderer.h"

namespace coretest {

// Appends "<name>.<event>" for each life-cycle call and its destruction.
class TraceNode : public eng::Node {
public:
    static TraceNode* create(std::vector<std::string>* trace, const std::string& name) {
        auto* n = new TraceNode();
        n->trace_ = trace;
        n->name_ = name;
        n->autorelease();
        return n;
    }
    ~TraceNode() override { note("dtor"); }
    void onEnter() override {
        eng::Node::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override {
        eng::Node::onEnterTransitionDidFinish();
        note("didFinish");
    }
    void onExitTransitionDidStart() override {
        note("exitStart");
        eng::Node::onExitTransitionDidStart();
    }
    void onExit() override {
        note("exit");
        eng::Node::onExit();
    }

private:
    void note(const char* what) {
        if (trace_) trace_->push_back(name_ + "." + what);
    }
    std::vector<std::string>* trace_ = nullptr;
    std::string name_;
};

class TraceScene : public eng::Scene {
public:
    static TraceScene* create(std::vector<std::string>* trace, const std::string& name) {
        auto* s = new TraceScene();
        s->trace_ = trace;
        s->label_ = name;
        if (!s->init()) {
            delete s;
            return nullptr;
        }
        s->autorelease();
        return s;
    }
    ~TraceScene() override { note("dtor"); }
    void onEnter() override {
        eng::Scene::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override {
        eng::Scene::onEnterTransitionDidFinish();
        note("didFinish");
    }
    void onExitTransitionDidStart() override {
        note("exitStart");
        eng::Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        note("exit");
        eng::Scene::onExit();
    }

private:
    void note(const char* what) {
        if (trace_) trace_->push_back(label_ + "." + what);
    }
    std::vector<std::string>* trace_ = nullptr;
    std::string label_;
};

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogQuiet(true);
        eng::Headless::setUp(eng::Headless::Options{});
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        eng::Headless::step();  // the scene enters on the first frame
    }
    void TearDown() override {
        eng::Headless::tearDown();
        eng::setLogQuiet(false);
    }
    // A running node at the origin.
    eng::Node* addNode(int z = 0, int tag = eng::INVALID_TAG) {
        eng::Node* n = eng::Node::create();
        scene->addChild(n, z, tag);
        return n;
    }
    eng::Scene* scene = nullptr;
    // Outlives TearDown, which still runs the last scene's exit callbacks.
    std::vector<std::string> trace;
};

}  // namespace coretest
