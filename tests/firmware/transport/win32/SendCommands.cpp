// A second process for the tests: sends the given number of commands through the device channel, without time-outs.

#include "firmware/transport/ZibCommandLocal.h"

int main(int argc, char** argv)
{
    brem::ZibCommandLocal caller;
    const uint8_t request[] = {1};
    for (int left = argc > 1 ? std::stoi(argv[1]) : 0; left > 0; --left) {
        brem::Buffer response;
        if (!caller.ZibCommand(QuelClientType::KRX, request, sizeof request, response))
            return 1;
    }
    return 0;
}
