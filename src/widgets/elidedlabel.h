// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>

// A label whose text never runs off its edge. On one line, a text wider than the label is shortened in
// the middle with an ellipsis; with word wrap, the lines wrap and only a single word wider than the
// label (a long file name) is shortened. Whenever something is shortened, the tooltip gives it all.
// text() is what is shown; fullText() the whole.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    // Shows text, shortened to fit where it must. The tooltip is toolTip when one is given (it is then
    // always shown), else the whole text while the text is shortened.
    void setFullText(const QString &text, const QString &toolTip = {});
    QString fullText() const { return m_full; }
    bool isElided() const { return text() != m_full; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fit();
    int room() const;

    QString m_full;
    QString m_toolTip;
};
