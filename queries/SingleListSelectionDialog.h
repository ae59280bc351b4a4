#ifndef SINGLELISTSELECTIONDIALOG_H
#define SINGLELISTSELECTIONDIALOG_H

#include <string>

#include <QDialog>

#include "ui_SingleListSelectionDialog.h"

// The modal dialog "Multiple Results": reminds the user of the searched
// element (its name and its id, each on a row hidden when empty) and offers
// the labels of the search hits in one sorted list, with Ok and Cancel.  The
// caller fills listWidget, runs exec() and reads the selected entry.
class SingleListSelectionDialog : public QDialog, public Ui::Dialog {
  Q_OBJECT

public:
  SingleListSelectionDialog(const std::string &name, std::string id, QWidget *parent = nullptr);
  ~SingleListSelectionDialog() override;

  // A non-empty name is shown on the name row; an empty one hides the row.
  void setSearchedObjectName(const std::string &name);
  // A non-empty id is shown on the id row; an empty one hides the row.
  void setSearchedObjectId(const std::string &id);
};

#endif
