#pragma once
// Who made the program and where to find it, as the About window shows it.
// Kept in this one place.
namespace AboutInfo {
// Short enough for their boxes at the design size.
inline constexpr const char* WebAddress = "https://example.org/qe746pro";
inline constexpr const char* MailAddress = "qe@example.org";
inline constexpr const char* Author = "QUEndix746Pro";
}  // namespace AboutInfo
