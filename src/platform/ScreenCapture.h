#pragma once
// A capture of the drawn screen with its background transparent, written as a PNG file: the game
// asks for one, a window front end takes the request after its next drawn frame and answers it.
// Headless there is no screen: a request is refused at once.
#include <string>

namespace eng::ScreenCapture {

// Set by a front end that can answer requests.
void SetAvailable(bool available);
bool Available();
// Asks for the next drawn frame to be written to `path`; false (and a warning) without a screen.
bool Request(const std::string& path);
bool Pending();
// The front end's side: the pending path, taken once.
bool Take(std::string& path);
// Answers taken so far (and how many of them failed).
int Done();
void Answer(bool ok);
int Failed();

}  // namespace eng::ScreenCapture
