/*
 * Redirects a package's download address to a local HTTP server over a folder, or to a given URL.
 * start and mapTo both take the address from the folder's manifest and register the new target
 * with Downloader. _packageUrl remembers which address was mapped, so that stop can withdraw it
 * before shutting the server down.
 */
#include "platform/host/AssetServer.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/engine/files/AssetsManager.h"
#include "platform/engine/files/Downloader.h"
#include "platform/engine/files/FileUtils.h"

namespace engine {

struct AssetServer::Server {
    httplib::Server http;
    std::thread thread;
    int port = 0;
};

AssetServer::AssetServer() = default;

AssetServer::~AssetServer() { stop(); }

bool AssetServer::_readPackageUrl(const std::string& folder, std::string& error) {
    std::string text;
    // The path is a plain concatenation, so any separator has to come from the two parts
    // themselves.
    if (!FileUtils::getInstance()->readFileContents(folder + MANIFEST, text)) {
        error = "no " + std::string(MANIFEST) + " in " + folder;
        return false;
    }
    Manifest manifest;
    std::string why;
    if (!manifest.parse(text, &why)) {
        error = folder + MANIFEST + ": " + why;
        return false;
    }
    _packageUrl = manifest.getPackageUrl();
    return true;
}

bool AssetServer::start(const std::string& folder, std::string& error) {
    // Must come before _readPackageUrl, which overwrites the address that stop needs to withdraw
    // the earlier mapping.
    stop();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        error = "no asset server folder " + folder;
        return false;
    }
    if (!_readPackageUrl(folder, error)) return false;
    auto server = std::make_unique<Server>();
    // Only what lies in the folder is served; the library refuses ".." in paths.
    // Stopping waits for idle kept-alive connections: keep that short.
    server->http.set_keep_alive_timeout(1);
    if (!server->http.set_mount_point("/", folder)) {
        error = "cannot serve " + folder;
        return false;
    }
    // Binding before the thread starts makes the port known here and lets a failure be reported to
    // the caller. The loopback address accepts connections from this machine only.
    server->port = server->http.bind_to_any_port("127.0.0.1");
    if (server->port <= 0) {
        error = "no free port on 127.0.0.1 for the asset server";
        return false;
    }
    // Moving the unique_ptr below does not move the Server itself, so the thread's pointer stays
    // valid; stop joins the thread before destroying the object.
    Server* raw = server.get();
    server->thread = std::thread([raw] { raw->http.listen_after_bind(); });
    // Gives the thread time to begin listening before the address is mapped, in up to 2000 sleeps
    // of at least 1 ms.
    for (int i = 0; i < 2000 && !server->http.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Has to precede the mapping, since url() returns an empty string while _server is null.
    _server = std::move(server);
    Downloader::mapAddress(_packageUrl, url());
    return true;
}

bool AssetServer::mapTo(const std::string& folder, const std::string& url, std::string& error) {
    stop();
    if (!_readPackageUrl(folder, error)) return false;
    std::string target = url;
    if (target.back() != '/') target += '/';
    Downloader::mapAddress(_packageUrl, target);
    return true;
}

void AssetServer::stop() {
    if (!_packageUrl.empty()) Downloader::mapAddress(_packageUrl, "");
    _packageUrl.clear();
    // After mapTo there is a mapping but no server, so the work ends here; the same check makes
    // repeated calls harmless.
    if (!_server) return;
    _server->http.stop();
    // http.stop() makes listen_after_bind return, which lets the join complete; destroying a
    // thread that is still joinable would terminate the program.
    if (_server->thread.joinable()) _server->thread.join();
    _server.reset();
}

std::string AssetServer::url() const {
    if (!_server) return "";
    return "http://127.0.0.1:" + std::to_string(_server->port) + "/";
}

}  // namespace engine
