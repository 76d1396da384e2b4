// The program of each folder's link check (CMakeLists.txt): it links one
// folder's library whole against only the libraries that folder may use, so
// a symbol taken from a folder above stays undefined and the link fails.
int main() {
    return 0;
}
