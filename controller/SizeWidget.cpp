#include "SizeWidget.h"

#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>

SizeWidget::SizeWidget(QWidget *parent, const tlp::Size &initialSize)
    : QWidget(parent), size(initialSize), wEdit(nullptr), hEdit(nullptr), dEdit(nullptr) {
  setAutoFillBackground(true);
  QHBoxLayout *layout = new QHBoxLayout(this);
  layout->setSpacing(3);
  layout->setContentsMargins(0, 0, 0, 0);
  QDoubleValidator *validator = new QDoubleValidator(this);
  // The fields are read in Tulip's number form (a decimal point), whatever
  // the user's locale: the validator accepts that form only.
  QLocale numbers = QLocale::c();
  numbers.setNumberOptions(QLocale::RejectGroupSeparator);
  validator->setLocale(numbers);
  QLineEdit **fields[] = {&wEdit, &hEdit, &dEdit};
  for (QLineEdit **field : fields) {
    *field = new QLineEdit(this);
    (*field)->setValidator(validator);
    (*field)->setFrame(true);
    (*field)->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(*field, 0);
  }
  connect(wEdit, SIGNAL(textChanged(const QString &)), this, SLOT(changeW(const QString &)));
  connect(hEdit, SIGNAL(textChanged(const QString &)), this, SLOT(changeH(const QString &)));
  connect(dEdit, SIGNAL(textChanged(const QString &)), this, SLOT(changeD(const QString &)));
  setFocusPolicy(Qt::StrongFocus);
  setSize(initialSize);
}

void SizeWidget::setSize(const tlp::Size &newSize) {
  size = newSize;
  // Each field's textChanged stores the value read back from its text.
  wEdit->setText(QString::number(newSize.getW(), 'g', 6));
  hEdit->setText(QString::number(newSize.getH(), 'g', 6));
  dEdit->setText(QString::number(newSize.getD(), 'g', 6));
  // A text that did not change fires no signal: read all three back.
  size = tlp::Size(wEdit->text().toFloat(), hEdit->text().toFloat(), dEdit->text().toFloat());
}

void SizeWidget::setFocus() {
  wEdit->setFocus(Qt::OtherFocusReason);
}

void SizeWidget::changeW(const QString &text) {
  size.setW(text.toFloat());
}

void SizeWidget::changeH(const QString &text) {
  size.setH(text.toFloat());
}

void SizeWidget::changeD(const QString &text) {
  size.setD(text.toFloat());
}
