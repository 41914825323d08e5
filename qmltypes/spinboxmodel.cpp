/*
 * Keeps a spin box's whole number within its range and checks typed text against that same range.
 * A private validator wraps isValue(), so the field's check and take() always agree. The minimum
 * and maximum setters re-clamp the current value through setValue(). setValue() emits valueChanged
 * and textChanged only when the number really changes.
 */
#include "spinboxmodel.h"

#include <QValidator>

#include <algorithm>

namespace {

// The check of a spin box's field: Acceptable for a value of the box, Intermediate for
// anything else, so that every keystroke stands and the field can show what it holds.
class SpinBoxTextCheck : public QValidator
{
public:
    explicit SpinBoxTextCheck(SpinBoxModel *model)
        : QValidator(model), m_model(model)
    {
    }

    State validate(QString &input, int &) const override
    {
        return m_model->isValue(input) ? Acceptable : Intermediate;
    }

private:
    const SpinBoxModel *m_model;
};

} // namespace

SpinBoxModel::SpinBoxModel(QObject *parent)
    : QObject(parent), m_validator(new SpinBoxTextCheck(this))
{
}

void SpinBoxModel::setValue(int value)
{
    // std::clamp needs its low end at or below its high end, so a maximum below the minimum
    // collapses the range to the minimum alone: with minimum 10 and maximum 5, any value becomes
    // 10.
    value = std::clamp(value, m_minimum, std::max(m_minimum, m_maximum));
    if (value == m_value)
        return;
    m_value = value;
    emit valueChanged();
    emit textChanged();
}

void SpinBoxModel::setMinimumValue(int minimum)
{
    if (minimum == m_minimum)
        return;
    m_minimum = minimum;
    emit minimumValueChanged();
    setValue(m_value);
}

void SpinBoxModel::setMaximumValue(int maximum)
{
    if (maximum == m_maximum)
        return;
    m_maximum = maximum;
    emit maximumValueChanged();
    setValue(m_value);
}

void SpinBoxModel::setStepSize(int step)
{
    if (step == m_step)
        return;
    m_step = step;
    emit stepSizeChanged();
}

bool SpinBoxModel::isValue(const QString &typed) const
{
    bool ok = false;
    const qlonglong number = typed.trimmed().toLongLong(&ok, 10);
    // The text is parsed as 64-bit, so "3000000000" fails the range test instead of wrapping to an
    // int.
    return ok && number >= m_minimum && number <= std::max(m_minimum, m_maximum);
}

bool SpinBoxModel::take(const QString &typed)
{
    if (!isValue(typed))
        return false;
    setValue(int(typed.trimmed().toLongLong(nullptr, 10)));
    return true;
}

void SpinBoxModel::increment()
{
    // Widened to qint64 so that m_value + m_step cannot overflow int: value 95, step 10, maximum
    // 99 gives 99.
    setValue(int(std::min<qint64>(qint64(m_value) + m_step, m_maximum)));
}

void SpinBoxModel::decrement()
{
    setValue(int(std::max<qint64>(qint64(m_value) - m_step, m_minimum)));
}
