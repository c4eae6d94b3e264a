#pragma once
// The caption of a recently used file in the File menu: the path itself when it fits, otherwise the file
// name kept whole behind an ellipsis that stands for the leading folders, as many trailing folders kept as
// fit. Never longer than kRecentFileCaptionLength characters; a file name too long on its own is cut and
// ends in an ellipsis.

#include <cstddef>
#include <string>

constexpr std::size_t kRecentFileCaptionLength = 39;

std::string CompactPathForMenu(const std::string& path);
