// korvalin-demo-data OUTFILE: writes the demonstration Korvalin.dat.
#include <iostream>
#include <stdexcept>
#include <string>

#include "demo_data_file.h"
#include "songdata/data_file_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: korvalin-demo-data OUTFILE\n";
    return 2;
  }
  try {
    std::string error;
    if (!korvalin::writeDataFile(argv[1], korvalin::demo::demoDataFileContent(), &error)) {
      std::cerr << "korvalin-demo-data: cannot write " << argv[1] << ": " << error << '\n';
      return 1;
    }
  } catch (const std::invalid_argument& e) {
    std::cerr << "korvalin-demo-data: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
