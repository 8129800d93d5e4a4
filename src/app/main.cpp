#include "app/program.h"
#include "host/platform.h"

int main(int argc, char** argv) {
  return trovel::runProgram(trovel::systemPlatform(argc, argv)).end.status;
}
