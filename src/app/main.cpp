#include <cstdio>
int main() {
  std::puts("hingebrawl");
  return 0;
}
