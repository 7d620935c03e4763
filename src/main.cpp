#include <cstdio>

#include "command_driver.h"

int main(int argc, char* argv[])
{
    return quorbel::run_command(argc, argv, stdout, stderr);
}
