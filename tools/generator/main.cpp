#include <cstdio>

int main()
{
    std::puts("instrument generator: not written yet");
    return 0;
}
