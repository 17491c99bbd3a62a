#pragma once

// The program's own web address and support e-mail address: the guides'
// failure messages, the web-site command and the e-mail texts take them from
// here.

namespace corvane {

// The home page, as shown in texts and opened in the browser.
inline constexpr const char* kCorvaneWebAddress = "www.corvane.example";
inline constexpr const char* kCorvaneWebUrl = "https://www.corvane.example/";
inline constexpr const char* kCorvaneSupportEmail = "support@corvane.example";

}  // namespace corvane
