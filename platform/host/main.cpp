// game-host: the desktop host program. The work is done by engine::DesktopHost.
#include <csignal>
#include <iostream>

#include "platform/host/DesktopHost.h"
#include "platform/host/HostOptions.h"

namespace {

engine::DesktopHost* runningHost = nullptr;

// Ctrl-C or a kill ends the run cleanly after the current frame.
extern "C" void onSignal(int) {
    if (runningHost) runningHost->requestQuit();
}

}  // namespace

int main(int argc, char** argv) {
    const engine::HostOptions::Parsed parsed = engine::HostOptions::parse(argc, argv);
    if (parsed.help) {
        std::cout << engine::HostOptions::usage();
        return engine::HostOptions::EXIT_OK;
    }
    if (!parsed.ok) {
        std::cerr << "game-host: " << parsed.error << '\n';
        return engine::HostOptions::EXIT_BAD_INPUT;
    }
    engine::DesktopHost host(parsed.options, engine::HostHooks::linked());
    runningHost = &host;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    const int code = host.run(std::cout, std::cerr);
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    runningHost = nullptr;
    return code;
}
