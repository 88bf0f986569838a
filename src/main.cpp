/*
 * Passes the command line to the application's run function and returns its exit status.
 */
#include "lib.h"

int main(int argc, char** argv) { return quillmar::run(argc, argv); }
