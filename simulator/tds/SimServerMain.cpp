// farrowdale-simserver: the simulated ASE server on a loopback TDS port until
// SIGTERM or SIGINT.

#include "simulator/tds/ServerOptions.h"
#include "simulator/tds/TdsListener.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <pthread.h>

int main(int argc, char** argv) {
    tds::ServerOptions options;
    try {
        options = tds::parseServerOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& wrong) {
        std::cerr << "farrowdale-simserver: " << wrong.what() << '\n' << tds::serverUsage();
        return 2;
    }
    if (options.help) {
        std::cout << tds::serverUsage();
        return 0;
    }
    // The signals wait for this thread alone, so that no session thread is
    // interrupted by them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    try {
        tds::ListenerSettings settings;
        settings.address = options.address;
        settings.port = options.port;
        settings.dataSource = options.dataSource;
        settings.maxSessions = options.maxSessions;
        tds::TdsListener listener(settings);
        std::cout << "listening on " << options.address << ":" << listener.port() << std::endl;
        int signal = 0;
        sigwait(&stopSignals, &signal);
        listener.stop();
    } catch (const std::exception& failure) {
        std::cerr << "farrowdale-simserver: " << failure.what() << '\n';
        return 1;
    }
    return 0;
}
