#pragma once

// What the pump library's two dialogs share: widgets made at a place with a
// name, the library's folder tree shown in a tree widget, and the removal of
// a pump file or an empty folder chosen in that tree.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <string>

#include "engineering/seams.h"
#include "pumps/core/pump_database.h"

namespace corvane::pumplibrary {

// The item data of a tree node: its image (0 folder, 1 pump) and the index
// entry of a pump node (0 when none).
inline constexpr int kImageRole = Qt::UserRole + 1;
inline constexpr int kEntryRole = Qt::UserRole + 2;

template <class T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

inline QPushButton* Button(QWidget* parent, const char* name, const char* caption, const QRect& geometry) {
  auto* button = Named(new QPushButton(QString::fromUtf8(caption), parent), name);
  button->setGeometry(geometry);
  return button;
}

inline QLabel* Label(QWidget* parent, const char* caption, const QRect& geometry, const char* name = "") {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  if (name[0] != '\0') label->setObjectName(name);
  label->setGeometry(geometry);
  return label;
}

inline bool IsPumpNode(const QTreeWidgetItem* item) {
  return item != nullptr && item->data(0, kImageRole).toInt() == 1;
}

// Adds the node and its children below `parent` (a top-level node when null).
inline QTreeWidgetItem* AddTreeNode(QTreeWidget& tree, QTreeWidgetItem* parent, const TPumpTreeNode& node) {
  auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
  item->setText(0, QString::fromStdString(node.Text));
  item->setData(0, kImageRole, node.ImageIndex);
  item->setData(0, kEntryRole, node.EntryNumber);
  const QStyle::StandardPixmap icon = node.IsPump() ? QStyle::SP_FileIcon : QStyle::SP_DirIcon;
  item->setIcon(0, QApplication::style()->standardIcon(icon));
  for (const TPumpTreeNode& child : node.Children) AddTreeNode(tree, item, child);
  return item;
}

// The folder of a node, below `pumpsFolder`: the texts of the folder nodes
// from the root down to the node's folder, joined by "/"; Level is the
// node's depth (the top node 0).
inline std::string NodeFolderPath(const QTreeWidgetItem* item, const std::string& pumpsFolder, bool TopIsPumps,
                                  int& Level) {
  Level = 0;
  std::string path;
  for (const QTreeWidgetItem* node = item; node != nullptr; node = node->parent()) {
    if (node != item) ++Level;
    if (IsPumpNode(node)) continue;
    if (node->parent() == nullptr && TopIsPumps) continue;
    path = "/" + node->text(0).toStdString() + path;
  }
  return pumpsFolder + path;
}

// Deletes the pump file or the empty folder of the selected node after the
// user's yes; on success the parent node is selected and the node removed.
// True when something was removed; `RemovedTop` says the top node went.
bool DeleteSelectedNode(QTreeWidget& tree, const std::string& pumpsFolder, bool TopIsPumps, IPrompt& prompt,
                        bool& RemovedTop);

}  // namespace corvane::pumplibrary
