#pragma once

#include <QValidator>

// The number of a spin box, as the QML type SpinValidator of the module Lumetra.Controls:
// a whole number held between minimumValue and maximumValue (a value set outside is
// clamped at once), the text that shows it, and the validator of the field it is typed
// into. A typed number within the range becomes the value as it is typed; a number that
// cannot become one within the range (more digits than the range allows, or a sign the
// range has no room for) is refused; anything else waits, and falls back to the value's
// own text when the editing ends.
class SpinValidator : public QValidator
{
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(int minimumValue READ minimumValue WRITE setMinimumValue NOTIFY minimumValueChanged)
    Q_PROPERTY(int maximumValue READ maximumValue WRITE setMaximumValue NOTIFY maximumValueChanged)
    Q_PROPERTY(int stepSize READ stepSize WRITE setStepSize NOTIFY stepSizeChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)

public:
    using QValidator::QValidator;

    int value() const { return m_value; }
    void setValue(int value);
    int minimumValue() const { return m_minimum; }
    void setMinimumValue(int minimum);
    int maximumValue() const { return m_maximum; }
    void setMaximumValue(int maximum);
    int stepSize() const { return m_step; }
    void setStepSize(int step);
    QString text() const { return QString::number(m_value); }

    Q_INVOKABLE void increment();
    Q_INVOKABLE void decrement();

    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

signals:
    void valueChanged();
    void minimumValueChanged();
    void maximumValueChanged();
    void stepSizeChanged();
    void textChanged();

private:
    void clampValue();

    int m_value = 0;
    int m_minimum = 0;
    int m_maximum = 99;
    int m_step = 1;
};
