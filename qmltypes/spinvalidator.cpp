/*
 * Holds the same clamped number as SpinBoxModel, but serves as the field's validator itself.
 * validate() makes each typed number that lies in the range the value at once. fixup() puts the
 * value's own text back when editing ends on anything else. validate() is const by QValidator's
 * signature, so it casts away const to set the value.
 */
#include "spinvalidator.h"

#include <algorithm>
#include <cstdlib>

void SpinValidator::setValue(int value)
{
    value = std::clamp(value, m_minimum, std::max(m_minimum, m_maximum));
    if (value == m_value)
        return;
    m_value = value;
    emit valueChanged();
    emit textChanged();
}

void SpinValidator::setMinimumValue(int minimum)
{
    if (minimum == m_minimum)
        return;
    m_minimum = minimum;
    emit minimumValueChanged();
    setValue(m_value);
}

void SpinValidator::setMaximumValue(int maximum)
{
    if (maximum == m_maximum)
        return;
    m_maximum = maximum;
    emit maximumValueChanged();
    setValue(m_value);
}

void SpinValidator::setStepSize(int step)
{
    if (step == m_step)
        return;
    m_step = step;
    emit stepSizeChanged();
}

void SpinValidator::increment()
{
    setValue(int(std::min<qint64>(qint64(m_value) + m_step, m_maximum)));
}

void SpinValidator::decrement()
{
    setValue(int(std::max<qint64>(qint64(m_value) - m_step, m_minimum)));
}

QValidator::State SpinValidator::validate(QString &input, int &) const
{
    const QString typed = input.trimmed();
    const bool negative = typed.startsWith(QLatin1Char('-'));
    const QStringRef digits = typed.midRef(negative ? 1 : 0);
    // A minus sign is refused outright when the range holds no negative numbers.
    if (negative && m_minimum >= 0)
        return Invalid;
    // An empty field or a lone "-" waits, so the text can be cleared and retyped.
    if (digits.isEmpty())
        return Intermediate;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return Invalid;
    }
    // No more digits than the widest end of the range has.
    const qint64 widest = std::max(std::llabs(m_minimum), std::llabs(m_maximum));
    // With range 0 to 99 the widest end is 99, two digits, so "123" is refused while "12" is
    // accepted.
    if (digits.size() > QString::number(widest).size())
        return Invalid;
    const qint64 number = (negative ? -1 : 1) * digits.toLongLong();
    if (number < m_minimum || number > m_maximum)
        return Intermediate;
    const_cast<SpinValidator *>(this)->setValue(int(number));
    // "05" sets the value 5 but stays Intermediate, because only the value's own text is
    // Acceptable; fixup() later rewrites it to "5".
    return typed == text() ? Acceptable : Intermediate;
}

void SpinValidator::fixup(QString &input) const
{
    input = text();
}
