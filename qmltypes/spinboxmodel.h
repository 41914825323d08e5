#pragma once

#include <QObject>
#include <QString>

class QValidator;

// The value of a spin box, as the QML type SpinBoxModel of the module Lumetra.Controls: a
// whole number held between minimumValue and maximumValue (a value set outside is clamped
// at once), the text that shows it, and the check of what is typed into its field.
//
// Typing changes nothing by itself: the field calls take() with its text when the typing
// ends, and a text that is no value of the box (out of the range, not a whole number) is
// left to the field to show as refused. `validator` only tells the two apart; it refuses
// no keystroke and changes no text.
class SpinBoxModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(int minimumValue READ minimumValue WRITE setMinimumValue NOTIFY minimumValueChanged)
    Q_PROPERTY(int maximumValue READ maximumValue WRITE setMaximumValue NOTIFY maximumValueChanged)
    Q_PROPERTY(int stepSize READ stepSize WRITE setStepSize NOTIFY stepSizeChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(QValidator *validator READ validator CONSTANT)

public:
    explicit SpinBoxModel(QObject *parent = nullptr);

    int value() const { return m_value; }
    void setValue(int value);
    int minimumValue() const { return m_minimum; }
    void setMinimumValue(int minimum);
    int maximumValue() const { return m_maximum; }
    void setMaximumValue(int maximum);
    int stepSize() const { return m_step; }
    void setStepSize(int step);
    QString text() const { return QString::number(m_value); }
    QValidator *validator() const { return m_validator; }

    // Whether `typed` is a value of the box: a whole number within the range, with blanks
    // around it, a sign and leading zeros allowed ("05" is 5).
    Q_INVOKABLE bool isValue(const QString &typed) const;
    // Makes `typed` the value when it is one; false, and nothing changed, otherwise.
    Q_INVOKABLE bool take(const QString &typed);
    Q_INVOKABLE void increment();
    Q_INVOKABLE void decrement();

signals:
    void valueChanged();
    void minimumValueChanged();
    void maximumValueChanged();
    void stepSizeChanged();
    void textChanged();

private:
    QValidator *m_validator = nullptr;
    int m_value = 0;
    int m_minimum = 0;
    int m_maximum = 99;
    int m_step = 1;
};
