#pragma once
// Who made the program and where to find it, as the About window shows it.
// Kept in this one place.
namespace AboutInfo {
inline constexpr const char* WebAddress = "https://example.org/quendix746pro";
inline constexpr const char* MailAddress = "quendix746pro@example.org";
inline constexpr const char* Author = "QUEndix746Pro";
}  // namespace AboutInfo
