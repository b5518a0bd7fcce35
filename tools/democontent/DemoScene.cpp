/*
 * Pulls the deployment values out of a scene exported as JSON. Read() loads the file and passes
 * its text to Parse(), which walks the object tree depth first, collecting the MainData fields and
 * the server buttons, and then lets SplitAddress() cut the update address into host, port and
 * path. The address is split last because it has to be found first. Each failure fills the
 * caller's error text and returns nothing; on success error is left as it was.
 */
#include "democontent/DemoScene.h"

#include <boost/json.hpp>

#include <charconv>
#include <fstream>
#include <functional>
#include <sstream>

namespace demo {

namespace {

// A missing key and a value that is not a string both give an empty view. The view points into the
// parsed document, so callers copy what they keep.
std::string_view TextOr(const boost::json::object& o, std::string_view key) {
    const boost::json::value* v = o.if_contains(key);
    return v && v->is_string() ? std::string_view(v->as_string()) : std::string_view();
}

std::optional<uint16_t> PortOf(const boost::json::value& v) {
    if (!v.is_int64() && !v.is_uint64()) return std::nullopt;
    // An unsigned value too large for int64_t turns negative in this cast and is refused by the
    // range test below.
    const int64_t n = v.is_int64() ? v.as_int64() : static_cast<int64_t>(v.as_uint64());
    if (n < 0 || n > 65535) return std::nullopt;
    return static_cast<uint16_t>(n);
}

// http://host[:port]/path/, the path ending in "/" as the client joins names to it.
bool SplitAddress(DemoScene& s, std::string& error) {
    const std::string_view scheme = "http://";
    std::string_view a = s.strUpdateAddress;
    if (a.substr(0, scheme.size()) != scheme) {
        error = "the update address \"" + s.strUpdateAddress + "\" is not an http:// address";
        return false;
    }
    a.remove_prefix(scheme.size());
    // After the scheme, "host:8080/data/" splits into "host:8080" and "/data/". Without a slash,
    // npos makes the whole rest the host part and the path becomes "/".
    const size_t slash = a.find('/');
    const std::string_view hostPort = a.substr(0, slash);
    s.strUpdatePath = slash == std::string_view::npos ? "/" : std::string(a.substr(slash));
    const size_t colon = hostPort.find(':');
    s.strUpdateHost = std::string(hostPort.substr(0, colon));
    s.nUpdatePort = 80;
    if (colon != std::string_view::npos) {
        const std::string_view port = hostPort.substr(colon + 1);
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
        // The end test refuses trailing characters: "80x" parses as 80 but stops before the x. An
        // empty port sets ec, and 70000 fits unsigned but fails the range.
        if (ec != std::errc() || end != port.data() + port.size() || value == 0 || value > 65535) {
            error = "the update address \"" + s.strUpdateAddress + "\" has no valid port";
            return false;
        }
        s.nUpdatePort = static_cast<uint16_t>(value);
    }
    // back() needs a non-empty path, which holds here: it is either "/" or a piece that begins
    // with the slash found above.
    if (s.strUpdatePath.back() != '/') {
        error = "the update address \"" + s.strUpdateAddress + "\" does not end with \"/\"";
        return false;
    }
    return true;
}

}  // namespace

std::optional<DemoScene> DemoScene::Parse(std::string_view json, std::string& error) {
    boost::system::error_code ec;
    // With an error code, malformed JSON is reported through ec instead of by an exception.
    const boost::json::value root = boost::json::parse(json, ec);
    if (ec || !root.is_object() || !root.as_object().contains("objects") ||
        !root.as_object().at("objects").is_array()) {
        error = "not a scene description";
        return std::nullopt;
    }
    DemoScene s;
    bool hub = false;
    // A std::function, since the lambda has to call itself by name for the children.
    std::function<void(const boost::json::object&)> walk = [&](const boost::json::object& object) {
        if (const boost::json::value* components = object.if_contains("components"); components && components->is_array())
            for (const boost::json::value& c : components->as_array()) {
                if (!c.is_object()) continue;
                const boost::json::object& component = c.as_object();
                if (TextOr(component, "type") == "MainData") {
                    hub = true;
                    // Should the scene hold several MainData components, the last one visited
                    // wins. A missing address stays empty here and is refused later by
                    // SplitAddress().
                    s.strUpdateAddress = std::string(TextOr(component, "m_strUpdateFloderURL"));
                    s.strVersion = std::string(TextOr(component, "m_strVersion"));
                    s.strInfoFile = std::string(TextOr(component, "m_strInfoUpdateGameDataFileName"));
                }
                const boost::json::value* clicks = component.if_contains("onClick");
                if (!clicks || !clicks->is_array()) continue;
                // One server is gathered per component, so the address and the port must come from
                // the same button; the order of the two calls does not matter.
                ST_LoginServer server;
                bool ip = false, port = false;
                for (const boost::json::value& b : clicks->as_array()) {
                    if (!b.is_object() || !b.as_object().contains("arg")) continue;
                    const std::string_view method = TextOr(b.as_object(), "method");
                    const boost::json::value& arg = b.as_object().at("arg");
                    if (method == "SetIPLogin" && arg.is_string()) server.strIp = std::string(arg.as_string()), ip = true;
                    if (method == "SetPortLogin")
                        if (std::optional<uint16_t> p = PortOf(arg)) server.nPort = *p, port = true;
                }
                // A button that sets just one of the two values is passed over, and a pair already
                // listed is not added again, which keeps the order of first appearance.
                if (ip && port && std::find(s.aLoginServers.begin(), s.aLoginServers.end(), server) ==
                                      s.aLoginServers.end())
                    s.aLoginServers.push_back(server);
            }
        if (const boost::json::value* children = object.if_contains("children"); children && children->is_array())
            for (const boost::json::value& child : children->as_array())
                if (child.is_object()) walk(child.as_object());
    };
    for (const boost::json::value& o : root.as_object().at("objects").as_array())
        if (o.is_object()) walk(o.as_object());
    if (!hub) {
        error = "the scene has no MainData";
        return std::nullopt;
    }
    if (s.aLoginServers.empty()) {
        error = "the scene has no server button (SetIPLogin and SetPortLogin)";
        return std::nullopt;
    }
    if (!SplitAddress(s, error)) return std::nullopt;
    return s;
}

std::optional<DemoScene> DemoScene::Read(const std::filesystem::path& file, std::string& error) {
    // Binary mode keeps the bytes as they are in the file, without line-end translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::ostringstream all;
    all << in.rdbuf();
    return Parse(all.str(), error);
}

}  // namespace demo
