#include <cstdio>
int main() { std::puts("qm " QM_VERSION); }
