// contentserver --root DIR [--port N] [--fault PATTERN=KIND[:ARG][@TIMES]]... [--log]
// Serves DIR on 127.0.0.1 until interrupted; prints the port it listens on.
#include <signal.h>

#include <CLI/CLI.hpp>

#include <cstdio>

#include "engine/core/Log.h"
#include "tools/contentserver/lib/ContentServer.h"

// Exit codes: 2 for a fault that does not parse, 1 when the server cannot start, 0 after SIGINT or
// SIGTERM.
int main(int argc, char** argv) {
    CLI::App app{"Serves the built content server tree on loopback, with optional faults"};
    contentserver::ServerOptions options;
    std::string root;
    std::vector<std::string> faults;
    app.add_option("--root", root, "Folder to serve (the build's content/server)")->required();
    app.add_option("--port", options.port, "Port on 127.0.0.1; 0 picks a free one")
        ->check(CLI::Range(0, 65535));
    app.add_option("--fault", faults,
                   "PATTERN=delay:MS | throttle:BYTES_PER_S | 404 | 500 | status:CODE | "
                   "truncate:BYTES | drop, optionally @TIMES");
    app.add_flag("--log", options.logRequests, "Log every request");
    CLI11_PARSE(app, argc, argv);

    options.root = root;
    for (const auto& text : faults) {
        auto fault = contentserver::Fault::Parse(text);
        if (!fault) {
            std::fprintf(stderr, "contentserver: %s\n", fault.error().message.c_str());
            return 2;
        }
        options.faults.push_back(*fault);
    }

    // Signals are taken by this thread only, so the server threads never see them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Threads inherit the signal mask of the thread that creates them, so this has to come before
    // Start. sigwait also needs its signals blocked beforehand.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    contentserver::ContentServer server(options);
    auto port = server.Start();
    if (!port) {
        std::fprintf(stderr, "contentserver: %s\n", port.error().message.c_str());
        return 1;
    }
    std::printf("contentserver: serving %s on http://127.0.0.1:%d/\nport %d\n", root.c_str(), *port,
                *port);
    // Stdout is fully buffered when it goes to a pipe, and main blocks right after this. Without
    // the flush, a program waiting for the port line would not see it.
    std::fflush(stdout);

    int signal = 0;
    // A signal that arrived since the mask was set is still pending and is returned at once, so an
    // early interrupt is not lost.
    sigwait(&signals, &signal);
    server.Stop();
    return 0;
}
