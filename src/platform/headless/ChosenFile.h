#pragma once
// A file the player (or a driver script) names for an import, read as the game reads its own save:
// a regular file only, never blocking, refused unread when larger than the cap.

#include "engine/FileTransfer.h"

#include <string>

namespace qm {

FileTransfer::Chosen ReadChosenFile(const std::string& path, std::size_t maxBytes);

}  // namespace qm
