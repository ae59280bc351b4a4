/*
 * A group box whose content folds and unfolds below a clickable title row. A click on the label is
 * passed to the arrow, whose toggled signal calls setExpanded; this starts the time line, and each
 * of its values reaches animateExpansion(qreal), which sets the height of the content row. The
 * arrow's checked state is the one record of being expanded. Until setWidget supplies a content,
 * the box is disabled and setExpanded does nothing.
 */
#include "KExpandableGroupBox.h"

#include <QGridLayout>
#include <QPainter>
#include <QStyleOption>
#include <QTimeLine>
#include <QVBoxLayout>

ArrowButton::ArrowButton(QWidget *parent) : QAbstractButton(parent) {}

QSize ArrowButton::sizeHint() const {
  return QSize(16, 16);
}

void ArrowButton::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  QStyleOption option;
  // Centres the 16 pixel square vertically: in a button 40 pixels high it starts at y = 12.
  option.rect = QRect(0, (height() - 16) / 2, 16, 16);
  option.palette = palette();
  // The arrow is drawn as a tree view's branch marker: State_Children asks for the marker, and
  // State_Open for its unfolded form.
  option.state = QStyle::State_Children;
  if (isChecked())
    option.state |= QStyle::State_Open;
  style()->drawPrimitive(QStyle::PE_IndicatorBranch, &option, &painter);
}

ClickableLabel::ClickableLabel(QWidget *parent) : QLabel(parent) {}

// The event is not examined, so releasing any mouse button counts as a click.
void ClickableLabel::mouseReleaseEvent(QMouseEvent *) {
  emit clicked();
}

struct KExpandableGroupBox::Private {
  QGridLayout *layout = nullptr;
  QWidget *widget = nullptr;
  ClickableLabel *label = nullptr;
  ArrowButton *arrow = nullptr;
  QTimeLine *timeLine = nullptr;
  QWidget *expander = nullptr;
  QVBoxLayout *expanderLayout = nullptr;
  bool animateExpansion = true;
  QString title;
};

KExpandableGroupBox::KExpandableGroupBox(QWidget *parent) : QWidget(parent), d(new Private) {
  init();
}

KExpandableGroupBox::KExpandableGroupBox(const QString &title, QWidget *parent)
    : QWidget(parent), d(new Private) {
  init();
  setTitle(title);
}

KExpandableGroupBox::~KExpandableGroupBox() {
  // Frees only the struct. The widgets, layout and time line it points to are children of this
  // box, and Qt deletes them with it.
  delete d;
}

void KExpandableGroupBox::init() {
  d->animateExpansion = true;
  d->expander = nullptr;
  d->expanderLayout = nullptr;

  d->timeLine = new QTimeLine(150, this);
  d->timeLine->setEasingCurve(QEasingCurve::InOutSine); // Qt's ease-in-out curve
  connect(d->timeLine, SIGNAL(valueChanged(qreal)), this, SLOT(animateExpansion(qreal)));
  // A time line turned round at its end value emits no last value change:
  // an unfolded content is shown once the animation is over in any case.
  connect(d->timeLine, &QTimeLine::finished, this, [this]() {
    if (d->widget != nullptr && isExpanded())
      animateExpansion(1.0);
  });

  d->widget = nullptr;
  d->layout = new QGridLayout(this);
  d->layout->setContentsMargins(0, 0, 0, 0);

  d->arrow = new ArrowButton();
  d->arrow->setCheckable(true);
  d->arrow->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  d->arrow->setToolTip(tr("Show or hide the content"));
  d->label = new ClickableLabel();
  d->label->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
  d->label->setBuddy(d->widget);
  setFocusProxy(d->label);

  // Arrow and label get this box as parent through the layout. The title is in row 1 and the
  // content goes to row 2 under the label's column, so it is indented by the arrow's width.
  d->layout->addWidget(d->arrow, 1, 1);
  d->layout->addWidget(d->label, 1, 2);

  connect(d->label, SIGNAL(clicked()), d->arrow, SLOT(click()));
  connect(d->arrow, SIGNAL(toggled(bool)), this, SLOT(setExpanded(bool)));

  setExpanded(false);
  setEnabled(false);
}

void KExpandableGroupBox::setWidget(QWidget *widget) {
  if (widget == nullptr)
    return;
  d->widget = widget;
  d->label->setBuddy(widget);

  // In animated mode the content sits in an expander whose fixed height is animated, so the
  // content is cut off rather than squeezed. Otherwise it goes straight into the layout and is
  // shown or hidden as a whole.
  if (d->animateExpansion) {
    if (d->expander == nullptr) {
      d->expander = new QWidget(this);
      d->layout->addWidget(d->expander, 2, 2);
      d->layout->setRowStretch(2, 1);
      d->expanderLayout = new QVBoxLayout(d->expander);
      d->expanderLayout->setContentsMargins(0, 0, 0, 0);
      d->expanderLayout->setSpacing(0);
      d->expander->setFixedHeight(0);
    }
    widget->setParent(d->expander);
    // Changing the parent hides a widget, so it has to be shown again. While folded it stays out
    // of sight because the expander's height is 0.
    widget->show();
    d->expanderLayout->addWidget(widget);
  } else {
    if (!isExpanded())
      widget->hide();
    d->layout->addWidget(widget, 2, 2);
    d->layout->setRowStretch(2, 1);
  }

  setEnabled(true);
  // Content set while the box is open runs the animation again, which fits the row to the new size
  // hint.
  if (isExpanded())
    setExpanded(true);
}

QWidget *KExpandableGroupBox::widget() const {
  return d->widget;
}

void KExpandableGroupBox::setTitle(const QString &title) {
  d->label->setText(title);
  d->title = title;
  // The arrow paints itself; its text names it for tool tips and screen readers.
  d->arrow->setText(title);
  d->arrow->setToolTip(tr("Show or hide \"%1\"").arg(title));
}

QString KExpandableGroupBox::title() const {
  return d->title;
}

void KExpandableGroupBox::setAlignment(Qt::Alignment alignment) {
  d->label->setAlignment(alignment);
}

Qt::Alignment KExpandableGroupBox::alignment() const {
  return d->label->alignment();
}

void KExpandableGroupBox::setAnimateExpansion(bool animate) {
  // To be called before setWidget, which decides by this flag where the content goes. The expander
  // used by setExpanded in animated mode is created there, and only when the flag is on.
  d->animateExpansion = animate;
}

bool KExpandableGroupBox::animateExpansion() const {
  return d->animateExpansion;
}

bool KExpandableGroupBox::isExpanded() const {
  // Changes when the animation starts, not when it ends, so it is already true while the content
  // is still unfolding.
  return d->arrow->isChecked();
}

void KExpandableGroupBox::setExpanded(bool expanded) {
  if (d->widget == nullptr)
    return;
  if (expanded) {
    if (d->animateExpansion) {
      d->expander->show();
      d->widget->show();
    }
  } else {
    // When folding, the content disappears at once in both modes, and the animation then only
    // closes the empty space.
    d->widget->hide();
  }
  // Keep the arrow in step when called directly (its toggled signal leads
  // back here with the same value, which only restarts the animation).
  if (d->arrow->isChecked() != expanded) {
    d->arrow->blockSignals(true);
    d->arrow->setChecked(expanded);
    d->arrow->blockSignals(false);
  }
  // A running animation turns round where it is; otherwise it starts.
  d->timeLine->setDirection(expanded ? QTimeLine::Forward : QTimeLine::Backward);
  if (d->timeLine->state() != QTimeLine::Running)
    d->timeLine->start();
}

void KExpandableGroupBox::animateExpansion(qreal value) {
  if (d->widget == nullptr)
    return;
  // A content with a height hint of 200 gives 100 at value 0.5. The hint is read at each step, so
  // a content that changes its size during the animation is followed.
  const int height = static_cast<int>(d->widget->sizeHint().height() * value);
  d->layout->setRowMinimumHeight(2, height);
  if (d->animateExpansion) {
    // Without animated expansion the row still grows step by step, but the content appears only at
    // exactly 1.0, once there is room for it. The handler of finished in init makes sure that this
    // value arrives.
    d->expander->setFixedHeight(height);
  } else if (value == 1.0) {
    d->widget->show();
  }
}

QSize KExpandableGroupBox::minimumSizeHint() const {
  return QWidget::minimumSizeHint();
}

void KExpandableGroupBox::mouseReleaseEvent(QMouseEvent *event) {
  QWidget::mouseReleaseEvent(event);
}

void KExpandableGroupBox::paintEvent(QPaintEvent *event) {
  QWidget::paintEvent(event);
}
