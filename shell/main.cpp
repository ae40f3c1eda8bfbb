/*
 * Prints the product name and exits with status 0.
 */
#include <iostream>

int main() {
  std::cout << "TAVRIX Velorin Pro\n";
  return 0;
}
