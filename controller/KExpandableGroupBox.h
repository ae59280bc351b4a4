#ifndef KEXPANDABLEGROUPBOX_H
#define KEXPANDABLEGROUPBOX_H

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

/** The arrow of an expandable group box: a tree branch indicator, open when checked. */
class ArrowButton : public QAbstractButton {
public:
  explicit ArrowButton(QWidget *parent = nullptr);
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;
};

/** The title of an expandable group box: a label that reports clicks. */
class ClickableLabel : public QLabel {
  Q_OBJECT
public:
  explicit ClickableLabel(QWidget *parent = nullptr);

signals:
  void clicked();

protected:
  void mouseReleaseEvent(QMouseEvent *event) override;
};

/**
 * A titled box whose content folds away: an arrow and a title in the first
 * row; clicking either folds or unfolds the content below with a short
 * animation (150 ms). The box is disabled until it has a content.
 */
class KExpandableGroupBox : public QWidget {
  Q_OBJECT
  Q_PROPERTY(bool expanded READ isExpanded WRITE setExpanded)
  Q_PROPERTY(QString title READ title WRITE setTitle)
  Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
  Q_PROPERTY(bool animateExpansion READ animateExpansion WRITE setAnimateExpansion)

public:
  explicit KExpandableGroupBox(QWidget *parent = nullptr);
  explicit KExpandableGroupBox(const QString &title, QWidget *parent = nullptr);
  ~KExpandableGroupBox() override;

  /** Sets the content (a null widget is ignored); choose animateExpansion before. */
  void setWidget(QWidget *widget);
  QWidget *widget() const;

  QString title() const;

  void setAlignment(Qt::Alignment alignment);
  Qt::Alignment alignment() const;

  void setAnimateExpansion(bool animate);
  bool animateExpansion() const;

  /** Whether the arrow is checked (the animation may still be running). */
  bool isExpanded() const;

  QSize minimumSizeHint() const override;

public slots:
  void setExpanded(bool expanded);
  void setTitle(const QString &title);
  /** One step of the fold/unfold animation, value from 0 to 1. */
  void animateExpansion(qreal value);

protected:
  void mouseReleaseEvent(QMouseEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  void init();

  struct Private;
  Private *const d;
};

#endif // KEXPANDABLEGROUPBOX_H
