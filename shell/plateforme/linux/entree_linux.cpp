#include "shell/principal.hpp"

int main(int argc, char** argv) { return velorin::shell::principal({argv + 1, argv + argc}); }
