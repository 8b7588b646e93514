// The command line's baseline: a plain C++ program that prints one line and ends.
#include <iostream>

int main()
{
    std::cout << "Number of days  21\n";
    return 0;
}
