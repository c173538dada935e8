#pragma once

#include <memory>
#include <string>

namespace engine {

// The demo's asset server for game-host --asset-server: a real HTTP server on 127.0.0.1 (a
// free port, its own threads) serving the files of one folder, and the downloader's address
// map pointing the folder manifest's package address at it, so the game's transfers reach
// it as the phone's reach the real server. Owned by the host; start and stop on the main
// thread. Stopping (or destruction) ends the server and removes the mapping.
class AssetServer {
public:
    // The demo pack's folder of what the server holds, and its manifest.
    static constexpr const char* FOLDER = "AssetServer/";
    static constexpr const char* MANIFEST = "tessaroll.manifest";

    AssetServer();
    ~AssetServer();
    AssetServer(const AssetServer&) = delete;
    AssetServer& operator=(const AssetServer&) = delete;

    // Serves folder (ending in "/") and maps its manifest's package address to it. False
    // with a one-line reason when the folder or its manifest is unusable or no port is free.
    bool start(const std::string& folder, std::string& error);
    // Maps the folder manifest's package address to an outside server instead; nothing is
    // served here.
    bool mapTo(const std::string& folder, const std::string& url, std::string& error);
    void stop();

    // "http://127.0.0.1:PORT/" while serving, else "".
    std::string url() const;
    // The address the game asks for (the manifest's package address), once mapped.
    const std::string& packageUrl() const { return _packageUrl; }

private:
    bool _readPackageUrl(const std::string& folder, std::string& error);

    struct Server;
    std::unique_ptr<Server> _server;
    std::string _packageUrl;
};

}  // namespace engine
