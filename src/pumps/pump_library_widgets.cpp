/*
 * Asks the user, removes one pump file or empty folder from disk, and only then takes its node out
 * of the tree.
 */
#include "pumps/pump_library_widgets.h"

#include <filesystem>
#include <system_error>

namespace corvane::pumplibrary {

bool DeleteSelectedNode(QTreeWidget& tree, const std::string& pumpsFolder, bool TopIsPumps, IPrompt& prompt,
                        bool& RemovedTop) {
  // Cleared before the early returns, so every failure leaves it false for the caller.
  RemovedTop = false;
  QTreeWidgetItem* item = tree.currentItem();
  if (item == nullptr) return false;
  int level = 0;
  std::string path = NodeFolderPath(item, pumpsFolder, TopIsPumps, level);
  if (path.empty()) return false;
  std::error_code ec;
  if (IsPumpNode(item)) {
    path += "/" + item->text(0).toStdString();
    if (!prompt.YesNo("Are you sure you wish to delete the selected pump?\r")) return false;
    // std::filesystem::remove returns false without an error for a file that is already gone, so
    // that case warns too and the node stays.
    if (!std::filesystem::remove(std::filesystem::path(path), ec) || ec) {
      prompt.Warning("Cannot delete pump file.\r\rCheck permissions on file: \r\r" + path);
      return false;
    }
  } else {
    if (!prompt.YesNo("Are you sure you wish to delete the selected folder?\r")) return false;
    // Only an empty folder goes: a folder that holds anything stays.
    if (!std::filesystem::is_directory(std::filesystem::path(path), ec) ||
        !std::filesystem::is_empty(std::filesystem::path(path), ec) || ec ||
        !std::filesystem::remove(std::filesystem::path(path), ec) || ec) {
      prompt.Warning("Cannot delete folder.\r\rFolder must be empty before it can be deleted.");
      return false;
    }
  }
  QTreeWidgetItem* parent = item->parent();
  if (parent != nullptr) {
    // Selection moves while the item still exists, so handlers of the selection change never meet
    // a deleted node.
    tree.setCurrentItem(parent);
  } else {
    RemovedTop = true;
  }
  // Deleting a QTreeWidgetItem also detaches it from its tree.
  delete item;
  tree.viewport()->update();
  return true;
}

}  // namespace corvane::pumplibrary
