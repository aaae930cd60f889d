#pragma once
// Addresses on the content server (setting ContentServerUrl) and the download caps per kind.
// Content comes only over https, or plain http to loopback; any other address is refused.
#include <cstddef>
#include <string>
#include <string_view>

namespace content {

// ContentServerUrl + "/" + `path`; empty (with a log line) when the setting is missing or refused.
std::string Address(std::string_view path);
// Whether a whole address may be fetched: https, or plain http to loopback (logged when not).
bool IsAllowed(std::string_view url);
// The byte cap for a kind of download: the setting `name`, else `fallback`.
std::size_t Cap(std::string_view name, std::size_t fallback);

}  // namespace content
