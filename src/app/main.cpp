/*
 * Hands the command line to the app and returns its result.
 */
#include "app/App.h"

int main(int argc, char** argv) {
  return hb::App::main(argc, argv);
}
