/*
 * Turns a command list into the ASCII protocol lines for a processor, and classifies, splits and
 * parses the lines that come back, using only stateless functions. commandLines checks the address
 * and the list, picks a formatter by element 0, and returns either the lines to send or a Dispatch
 * refusal whose text comes from refusalText. On receipt, a link cuts incoming text into parts with
 * takeSerialParts or takeNetworkParts and reduces each part with reducedLine. It then matches the
 * part against its link's rule table through serialReply or networkReply, and replyMessage turns
 * the match into a keyword message using ipValue or dhcpValue. The only state is the buffer that
 * the caller owns and passes back to the take functions with each chunk.
 */
#include "deviceprotocol.h"

#include <QDateTime>

namespace DeviceProtocol {

namespace {

// Shared by the exact serial comparison and the substring network test in commandLines.
const QString kSetNet = QStringLiteral("SETNET");

// The keyword digit of "LoadMode0".."LoadMode3", "SaveMode0".."SaveMode3", "SetOut1".."SetOut9".
bool isKeywordWithDigit(const QString &key, const QString &stem, QChar first, QChar last)
{
    // The key must have exactly one character after the stem, so "SetOut12" and "SetOut" fail here
    // and "SetOut7" goes on to the range check.
    if (key.size() != stem.size() + 1 || !key.startsWith(stem))
        return false;
    const QChar digit = key.back();
    // Compared by code unit, so with the range '0'..'3', "LoadMode4" and "LoadModeX" are rejected.
    return digit >= first && digit <= last;
}

// An empty list counts as single-line.
bool allSingleLine(const QStringList &values)
{
    for (const QString &value : values) {
        if (!isSingleLine(value))
            return false;
    }
    return true;
}

// Leaves lines and digit empty; the link reports the refusal using refusalText.
CommandLines refused(Dispatch dispatch)
{
    CommandLines result;
    result.dispatch = dispatch;
    return result;
}

// dispatch keeps its default, Send.
CommandLines send(const QStringList &lines)
{
    CommandLines result;
    result.lines = lines;
    return result;
}

CommandLines sendOne(const QString &line)
{
    return send(QStringList{line});
}

// Elements 1 to 4 are host, mask, router and mode. The mode is checked first, so with mode "1" the
// three addresses are not checked at all, because setNetLines then emits only the DHCP line.
CommandLines setNetCommand(Link link, const QString &deviceID, const QStringList &cmdType)
{
    if (cmdType.size() < 5)
        return refused(Dispatch::NoCommand);
    // Trimming strips white space at both ends, including a trailing CR or LF; a CR or LF inside
    // the value still refuses mode "0".
    const QString host = cmdType.at(1).trimmed();
    const QString mask = cmdType.at(2).trimmed();
    const QString router = cmdType.at(3).trimmed();
    const QString &mode = cmdType.at(4);
    // The mode is not trimmed, so " 1" or "2" gives Nothing, for which refusalText returns
    // nullptr.
    if (mode != QLatin1String("0") && mode != QLatin1String("1"))
        return refused(Dispatch::Nothing);
    if (mode == QLatin1String("0") && !allSingleLine({host, mask, router}))
        return refused(Dispatch::NoCommand);
    return send(setNetLines(link, deviceID, host, mask, router, mode));
}

CommandLines setOutCommand(const QString &deviceID, const QString &digit, const QStringList &cmdType)
{
    if (cmdType.size() < 2)
        return refused(Dispatch::NoCommand);
    // Element 1 is the crop rectangle. "0.0.1920.1080.0" yields five parts, while "1.2.3" yields
    // none and is refused below.
    const QStringList parts = cropParts(cmdType.at(1));
    if (parts.isEmpty()) {
        // The keyword digit goes into the refusal so the report can name the output.
        CommandLines result = refused(Dispatch::BadCropRectangle);
        result.digit = digit;
        return result;
    }
    if (!allSingleLine(parts))
        return refused(Dispatch::NoCommand);
    return sendOne(setOutLine(deviceID, digit, parts));
}

// A command whose values are the list elements from 1 to `count`, inserted as they are.
bool hasValues(const QStringList &cmdType, int count)
{
    // Count 2 needs at least three elements, with elements 1 and 2 single-line; elements beyond
    // count are ignored.
    return cmdType.size() > count && allSingleLine(cmdType.mid(1, count));
}

// The pattern is a substring looked for in the reduced line, with case sensitivity cs; a rule with
// whileSearchingOnly is skipped unless the caller is searching.
struct ReplyRule
{
    const char *pattern;
    Qt::CaseSensitivity cs;
    Reply reply;
    bool whileSearchingOnly;
};

// Order decides the result. While searching, a line containing both "ADDR" and "HIP" is Address;
// otherwise the first three rules are skipped and the same line is HostAddress.
const ReplyRule kSerialRules[] = {
    {"ADDR", Qt::CaseSensitive, Reply::Address, true},
    {"TX14KR-B57-316", Qt::CaseSensitive, Reply::Type4, true},
    {"TX19KR-B57-316", Qt::CaseSensitive, Reply::Type9, true},
    {"HIP", Qt::CaseSensitive, Reply::HostAddress, false},
    {"NMK", Qt::CaseSensitive, Reply::NetMask, false},
    {"RIP", Qt::CaseSensitive, Reply::Router, false},
    {"DHCP", Qt::CaseSensitive, Reply::Dhcp, false},
    {"OUT0VMFT", Qt::CaseInsensitive, Reply::ResolutionSet, false},
    {"switch5", Qt::CaseInsensitive, Reply::EdidError, false},
    {"switch3", Qt::CaseInsensitive, Reply::TimingError, false},
};

// No rule here depends on searching, and there is no "ADDR" or "HIP" rule; Consumed marks replies
// that give no message.
const ReplyRule kNetworkRules[] = {
    {"TX14KR-B57-316", Qt::CaseSensitive, Reply::Type4, false},
    {"TX19KR-B57-316", Qt::CaseSensitive, Reply::Type9, false},
    {"NMK", Qt::CaseSensitive, Reply::NetMask, false},
    {"RIP", Qt::CaseSensitive, Reply::Router, false},
    {"DHCP", Qt::CaseSensitive, Reply::Dhcp, false},
    {"VWPSM", Qt::CaseInsensitive, Reply::Consumed, false},
    {"SETVWSSM", Qt::CaseInsensitive, Reply::Consumed, false},
    {"VWXYZ", Qt::CaseInsensitive, Reply::Consumed, false},
    {"OUT0VMFT", Qt::CaseSensitive, Reply::ResolutionSet, false},
    {"switch5", Qt::CaseInsensitive, Reply::EdidError, false},
};

// The array size comes from the template parameter, so both tables pass without a separate count.
template <std::size_t N>
Reply firstRule(const ReplyRule (&rules)[N], const QString &reduced, bool searching)
{
    for (const ReplyRule &rule : rules) {
        if (rule.whileSearchingOnly && !searching)
            continue;
        if (reduced.contains(QLatin1String(rule.pattern), rule.cs))
            return rule.reply;
    }
    // Returned when no pattern matches, including for an empty line.
    return Reply::None;
}

} // namespace

QString timeStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

MessageList replyMessage(Reply reply, const QString &reduced)
{
    switch (reply) {
    case Reply::HostAddress:
        return {QStringLiteral("HIP"), ipValue(reduced, QStringLiteral("HIP"))};
    case Reply::NetMask:
        return {QStringLiteral("NMK"), ipValue(reduced, QStringLiteral("NMK"))};
    case Reply::Router:
        return {QStringLiteral("RIP"), ipValue(reduced, QStringLiteral("RIP"))};
    case Reply::Dhcp:
        return {QStringLiteral("DHCP"), dhcpValue(reduced)};
    case Reply::ResolutionSet:
        return {QStringLiteral("SetResolutionSuccess")};
    case Reply::EdidError:
        return {QStringLiteral("SetEDIDError")};
    case Reply::TimingError:
        return {QStringLiteral("SetTimingError")};
    case Reply::None:
    case Reply::Address:
    case Reply::Type4:
    case Reply::Type9:
    case Reply::Consumed:
        // These replies fall through to the empty list.
        break;
    }
    return {};
}

// QT_TR_NOOP only marks the text for extraction and yields it untranslated; the caller translates
// it in its own context.
const char *refusalText(Dispatch dispatch)
{
    switch (dispatch) {
    case Dispatch::NoAddress:
        return QT_TR_NOOP("Failed to send command. Please configure the current device address on the MonitorsSetting first.");
    case Dispatch::NoCommand:
        return QT_TR_NOOP("Failed to send command. Please check the command first.");
    case Dispatch::BadCropRectangle:
        return QT_TR_NOOP("Fail to configure coordinate %1 to device %2 output %1, unknow command.");
    case Dispatch::UnknownCommand:
        return QT_TR_NOOP("Send command error");
    case Dispatch::Send:
    case Dispatch::Nothing:
        break;
    }
    return nullptr;
}

// The checks run in a fixed order: an empty address comes before an empty list, so both empty give
// NoAddress, while an address containing CR or LF is refused only after the list is found
// non-empty. After that, the first matching keyword decides.
CommandLines commandLines(Link link, const QString &deviceID, const QStringList &cmdType)
{
    if (deviceID.isEmpty())
        return refused(Dispatch::NoAddress);
    if (cmdType.isEmpty())
        return refused(Dispatch::NoCommand);
    if (!isSingleLine(deviceID))
        return refused(Dispatch::NoAddress);

    const QString &key = cmdType.first();
    const bool serial = link == Link::Serial;

    // On the network link "GETTYPE" matches nothing below and ends as UnknownCommand.
    if (serial && key == QLatin1String("GETTYPE"))
        return sendOne(typeRequestLine(deviceID));
    if (key == QLatin1String("GETNET"))
        return send(getNetLines(link, deviceID));
    // Serial needs exactly "SETNET"; the network link accepts any key containing it, such as
    // "XSETNET1".
    if (serial ? key == kSetNet : key.contains(kSetNet))
        return setNetCommand(link, deviceID, cmdType);
    // The digit passed on is the last character: "LoadMode2" gives "2".
    if (isKeywordWithDigit(key, QStringLiteral("LoadMode"), QLatin1Char('0'), QLatin1Char('3')))
        return sendOne(loadModeLine(deviceID, key.right(1)));
    if (isKeywordWithDigit(key, QStringLiteral("SaveMode"), QLatin1Char('0'), QLatin1Char('3')))
        return sendOne(saveModeLine(deviceID, key.right(1)));
    if (key == QLatin1String("GetAll"))
        return sendOne(getAllLine(deviceID));
    // The range starts at '1', so "SetOut0" is UnknownCommand.
    if (isKeywordWithDigit(key, QStringLiteral("SetOut"), QLatin1Char('1'), QLatin1Char('9')))
        return setOutCommand(deviceID, key.right(1), cmdType);
    if (key == QLatin1String("SetResolution")) {
        if (!hasValues(cmdType, 1))
            return refused(Dispatch::NoCommand);
        return sendOne(resolutionLine(deviceID, cmdType.at(1)));
    }
    if (key == QLatin1String("SetEachOutResolution")) {
        if (!hasValues(cmdType, 2))
            return refused(Dispatch::NoCommand);
        return sendOne(outResolutionLine(deviceID, cmdType.at(1), cmdType.at(2)));
    }
    if (key == QLatin1String("SetEDID")) {
        if (!hasValues(cmdType, 1))
            return refused(Dispatch::NoCommand);
        return sendOne(edidLine(deviceID, cmdType.at(1)));
    }
    return refused(Dispatch::UnknownCommand);
}

QString typeRequestLine(const QString &deviceID)
{
    return QStringLiteral("\r\na") + deviceID + QStringLiteral(" GET TYPE INF\r\n");
}

QStringList getNetLines(Link link, const QString &deviceID)
{
    // The network link gets three lines without the HIP request; serial gets four, with HIP first.
    const QString prefix = QStringLiteral("\r\na") + deviceID;
    QStringList lines;
    if (link == Link::Serial)
        lines << prefix + QStringLiteral(" GET HIP\r\n");
    lines << prefix + QStringLiteral(" GET NMK\r\n")
          << prefix + QStringLiteral(" GET RIP\r\n")
          << prefix + QStringLiteral(" GET DHCP\r\n");
    return lines;
}

QStringList setNetLines(Link link, const QString &deviceID, const QString &host,
                        const QString &mask, const QString &router, const QString &mode)
{
    const bool serial = link == Link::Serial;
    // Serial set lines start with LF CR and network ones with CR LF; both end with CR LF.
    const QString prefix = (serial ? QStringLiteral("\n\ra") : QStringLiteral("\r\na")) + deviceID;
    // DHCP on needs no addresses, so host, mask and router are unused.
    if (mode == QLatin1String("1"))
        return {prefix + QStringLiteral(" SET DHCP 1\r\n")};

    const QString hip = prefix + QStringLiteral(" SET HIP ") + host + QStringLiteral("\r\n");
    const QString nmk = prefix + QStringLiteral(" SET NMK ") + mask + QStringLiteral("\r\n");
    const QString rip = prefix + QStringLiteral(" SET RIP ") + router + QStringLiteral("\r\n");
    const QString dhcp = prefix + QStringLiteral(" SET DHCP 0\r\n");
    // The order differs by link: serial sends HIP first, the network link sends it last.
    if (serial)
        return {hip, nmk, rip, dhcp};
    return {nmk, rip, dhcp, hip};
}

QString loadModeLine(const QString &deviceID, const QString &digit)
{
    // Address "3" and digit "2" give "\r\na3 SET VWPSM2\r\n".
    return QStringLiteral("\r\na%1 SET VWPSM%2\r\n").arg(deviceID, digit);
}

QString saveModeLine(const QString &deviceID, const QString &digit)
{
    return QStringLiteral("\r\na%1 SET VWSSM%2\r\n").arg(deviceID, digit);
}

QString getAllLine(const QString &deviceID)
{
    return QStringLiteral("\r\na%1 GET OUT0 VWXYZ\r\n").arg(deviceID);
}

QString resolutionLine(const QString &deviceID, const QString &value)
{
    return QStringLiteral("\r\na%1 SET OUT0 VFMT%2\r\n").arg(deviceID, value);
}

QString outResolutionLine(const QString &deviceID, const QString &output, const QString &value)
{
    return QStringLiteral("\r\na%1 SET OUT%2 VFMT%3\r\n").arg(deviceID, output, value);
}

QString edidLine(const QString &deviceID, const QString &index)
{
    return QStringLiteral("\r\na%1 SET IN0 EDID %2\r\n").arg(deviceID, index);
}

QStringList cropParts(const QString &cropRectangle)
{
    // Empty parts are kept, so "1..3.4.5" still counts as five parts, the second one empty.
    QStringList parts = cropRectangle.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() < 5)
        return {};
    return parts.mid(0, 5);
}

QString setOutLine(const QString &deviceID, const QString &digit, const QStringList &parts)
{
    Q_ASSERT(parts.size() >= 5);
    // The multi-argument arg fills %1 to %7 in argument order, so the digit, though last, lands
    // after OUT. Address "1", digit "4" and parts 0, 0, 1920, 1080, 0 give "\r\na1 SET OUT4 VWXYZ
    // 0.0.1920.1080.0\r\n".
    return QStringLiteral("\r\na%1 SET OUT%7 VWXYZ %2.%3.%4.%5.%6\r\n")
        .arg(deviceID, parts.at(0), parts.at(1), parts.at(2), parts.at(3), parts.at(4), digit);
}

QString networkTypeRequest(const QString &deviceID)
{
    return QStringLiteral("a") + deviceID + QStringLiteral(" GET TYPE INF");
}

QByteArray addressProbe(int address)
{
    // A one-digit address is padded with a space, so probes for 7 and 12 have the same length.
    QByteArray number = QByteArray::number(address);
    if (number.size() < 2)
        number.append(' ');
    return QByteArrayLiteral("\r\nA") + number + QByteArrayLiteral(" GET ADDR\r\n");
}

bool isSingleLine(const QString &text)
{
    return !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'));
}

QString reducedLine(const QString &line)
{
    QString reduced = line;
    reduced.remove(QLatin1Char(' '));
    return reduced.trimmed();
}

Reply serialReply(const QString &reduced, bool searching)
{
    return firstRule(kSerialRules, reduced, searching);
}

Reply networkReply(const QString &reduced)
{
    return firstRule(kNetworkRules, reduced, false);
}

bool hasAddress(const QString &reduced)
{
    // Case-sensitive, unlike some rule patterns.
    return reduced.contains(QLatin1String("ADDR"));
}

QString serialAddress(const QString &reduced)
{
    QString address = reduced;
    // Every "ADDR" is removed, wherever it stands: "ADDR5" and "5ADDR" both give "5".
    address.remove(QStringLiteral("ADDR"));
    return address.trimmed();
}

QString networkAddress(const QString &reduced)
{
    const int at = reduced.indexOf(QLatin1String("ADDR"));
    if (at < 0)
        return QString();
    // 4 is the length of "ADDR": "xADDR07" gives "07".
    return reduced.mid(at + 4).trimmed();
}

QString ipValue(const QString &reduced, const QString &keyword)
{
    QString rest = reduced;
    // Every occurrence of the keyword is removed, not just a leading one.
    rest.remove(keyword);
    if (rest.isEmpty())
        return QString();
    const QStringList parts = rest.split(QLatin1Char('.'), Qt::KeepEmptyParts).mid(0, 4);
    QStringList numbers;
    numbers.reserve(parts.size());
    for (const QString &part : parts) {
        bool ok = false;
        const int value = part.toInt(&ok, 10);
        numbers << QString::number(ok ? value : 0);
    }
    return numbers.join(QLatin1Char('.'));
}

QString dhcpValue(const QString &reduced)
{
    QString value = reduced;
    value.remove(QStringLiteral("DHCP"));
    return value.trimmed();
}

QStringList takeSerialParts(QString &buffer, const QString &text)
{
    // The buffer never holds a CR, so only the new text is searched for line ends: a long
    // unfinished line is not split again with every chunk.
    QStringList parts;
    // When the text holds no CR, it only extends the buffer, which is released whole once it ends
    // with LF.
    int cr = text.indexOf(QLatin1Char('\r'));
    if (cr < 0) {
        buffer += text;
        if (buffer.endsWith(QLatin1Char('\n'))) {
            parts << buffer;
            buffer.clear();
        }
        return parts;
    }
    // The CR itself is dropped and an LF stays inside the part. With buffer "AB" and text
    // "C\rDE\rF", the parts are "ABC" and "DE", and the buffer keeps "F".
    parts << buffer + text.left(cr);
    int from = cr + 1;
    while ((cr = text.indexOf(QLatin1Char('\r'), from)) >= 0) {
        parts << text.mid(from, cr - from);
        from = cr + 1;
    }
    buffer = text.mid(from);
    if (buffer.endsWith(QLatin1Char('\n'))) {
        parts << buffer;
        buffer.clear();
    }
    return parts;
}

QStringList takeNetworkParts(QString &buffer, const QString &text)
{
    // A negative maxLength turns the length check off.
    return takeNetworkParts(buffer, text, -1, nullptr);
}

QStringList takeNetworkParts(QString &buffer, const QString &text, int maxLength, bool *tooLong)
{
    if (tooLong)
        *tooLong = false;
    QStringList parts;
    int start = 0;
    for (;;) {
        const int end = text.indexOf(QLatin1Char('\n'), start);
        const int length = (end < 0 ? text.size() : end) - start;
        // The room left is maxLength less what the buffer holds. With a limit of 1024 and 1000
        // characters buffered, a 30-character segment trips the limit; the rest of the text is
        // discarded along with the buffer.
        if (maxLength >= 0 && length > maxLength - buffer.size()) {
            buffer.clear();
            if (tooLong)
                *tooLong = true;
            return parts;
        }
        if (end < 0)
            break;
        // The LF is dropped but a CR before it stays. After the first line the buffer is empty, so
        // later lines get the full limit.
        parts << buffer + text.mid(start, length);
        buffer.clear();
        start = end + 1;
    }
    buffer += text.mid(start);
    return parts;
}

QString echoKey(const QString &line)
{
    const QString reduced = reducedLine(line);
    QString key;
    key.reserve(reduced.size());
    // reducedLine only trims control characters at the ends; this loop also drops those inside, so
    // "a1 GET NMK\r\n" gives "a1GETNMK".
    for (const QChar c : reduced) {
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f)
            key.append(c);
    }
    return key;
}

namespace {

// The four groups of a dotted decimal address, each 0 to 255, without leading zeros; an
// empty list when `address` is no such address.
QStringList decimalGroups(const QString &address)
{
    // Empty groups are kept, so "1..2.3" is rejected instead of merging into three groups.
    const QStringList groups = address.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (groups.size() != 4)
        return {};
    QStringList numbers;
    for (const QString &group : groups) {
        if (group.isEmpty())
            return {};
        uint value = 0;
        for (const QChar c : group) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return {};
            // Checked after each digit, so "0010" reads as 10, while "256" or a long run of digits
            // is rejected before value can overflow.
            value = value * 10 + uint(c.unicode() - '0');
            if (value > 255)
                return {};
        }
        numbers << QString::number(value);
    }
    return numbers;
}

} // namespace

QString decimalIpv4Address(const QString &address)
{
    const QStringList numbers = decimalGroups(address);
    // Text that is not such an address comes back unchanged.
    return numbers.isEmpty() ? address : numbers.join(QLatin1Char('.'));
}

bool isIncompleteIpv4Address(const QString &address)
{
    // Any character other than a digit or dot rules out this case at once; "..." and "" have no
    // digit and give false.
    bool digit = false;
    for (const QChar c : address) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digit = true;
        else if (c != QLatin1Char('.'))
            return false;
    }
    return digit && decimalGroups(address).isEmpty();
}

bool isDeliverable(const QString &part)
{
    // The part itself goes on untrimmed; a part of only white space is dropped.
    return !part.trimmed().isEmpty();
}

} // namespace DeviceProtocol
