// The bridge runs its work on the framework's thread pools, whose threads live
// until the process ends; leaving without static destructors keeps the exit
// from waiting on them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  std::cout.flush();
  std::fflush(nullptr);
  _exit(status);
}
