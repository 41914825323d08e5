#ifndef DEVICEPROTOCOL_H
#define DEVICEPROTOCOL_H

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A keyword message: element 0 names the event ("LOGSEND", "DEVICELIST", "HIP", ...), the
// further elements carry its data. Signals spell the type out as QList<QString>.
using MessageList = QList<QString>;

// The ASCII protocol that both links speak to the processors: how a command list becomes
// protocol lines and how a reply line is recognised. Plain functions without state, so the
// serial link (CoreCOMQ) and the network link (WorkerNET) share one rule set and the rules
// can be exercised without a port or a socket.
namespace DeviceProtocol {

// The links differ in a few rules; every difference is keyed on this.
enum class Link { Serial, Network };

// Time stamp of a log line: local date and time, "yyyy-MM-dd hh:mm:ss".
QString timeStamp();

// --- Commands -------------------------------------------------------------------------

// What a command list turns into. Everything but Send is a refusal that the link reports
// with its own log text.
enum class Dispatch {
    Send,             // `lines` go to the transport, in order
    NoAddress,        // the address is empty
    NoCommand,        // the list is empty, shorter than its keyword needs, or would split a line
    BadCropRectangle, // SetOut1..SetOut9 with fewer than five parts; `digit` holds the output
    UnknownCommand,   // element 0 names no command of the link
    Nothing           // SETNET with a mode other than "0" and "1": silently nothing
};

struct CommandLines
{
    Dispatch dispatch = Dispatch::Send;
    QStringList lines;
    QString digit; // keyword digit, for the crop-rectangle report
};

// The command table: checks the address and the list (in that order), then turns the list
// into the link's protocol lines. The serial link's found-processor check comes before.
CommandLines commandLines(Link link, const QString &deviceID, const QStringList &cmdType);

// The log text of a refusal, untranslated, or nullptr for Send and Nothing. Each link passes
// it through its own translation context; the BadCropRectangle text takes the output digit
// (%1) and the address (%2).
const char *refusalText(Dispatch dispatch);

// The formatting functions behind the table; values are inserted as given.
QString typeRequestLine(const QString &deviceID);
QStringList getNetLines(Link link, const QString &deviceID);
QStringList setNetLines(Link link, const QString &deviceID, const QString &host,
                        const QString &mask, const QString &router, const QString &mode);
QString loadModeLine(const QString &deviceID, const QString &digit);
QString saveModeLine(const QString &deviceID, const QString &digit);
QString getAllLine(const QString &deviceID);
QString resolutionLine(const QString &deviceID, const QString &value);
QString outResolutionLine(const QString &deviceID, const QString &output, const QString &value);
QString edidLine(const QString &deviceID, const QString &index);
// The five parts of a crop rectangle (left.top.right.bottom.rotation), empty parts kept;
// an empty list when it has fewer than five. Parts after the fifth are dropped.
QStringList cropParts(const QString &cropRectangle);
QString setOutLine(const QString &deviceID, const QString &digit, const QStringList &parts);

// The type request that the network link sends on an address reply (no line end: the
// network transport adds one).
QString networkTypeRequest(const QString &deviceID);

// The serial search's address probe for address 1..15: 16 bytes, "\r\nA7  GET ADDR\r\n".
QByteArray addressProbe(int address);

// True when `text` can be put into a command line without splitting it (no CR, no LF).
bool isSingleLine(const QString &text);

// --- Replies --------------------------------------------------------------------------

// The reply line with every blank removed and white space trimmed at both ends.
QString reducedLine(const QString &line);

// The rule of a link's reply table that a reduced line meets first.
enum class Reply {
    None,
    Address,        // "ADDR" (serial: only while searching)
    Type4,          // "TX14KR-B57-316" (serial: only while searching)
    Type9,          // "TX19KR-B57-316" (serial: only while searching)
    HostAddress,    // "HIP" (serial only)
    NetMask,        // "NMK"
    Router,         // "RIP"
    Dhcp,           // "DHCP"
    ResolutionSet,  // "OUT0VMFT"
    EdidError,      // "switch5"
    TimingError,    // "switch3" (serial only)
    Consumed        // "VWPSM", "SETVWSSM", "VWXYZ" (network only): no message
};

// The keyword message that a settings or result reply gives ("HIP", "NMK", "RIP", "DHCP",
// "SetResolutionSuccess", "SetEDIDError", "SetTimingError"), or an empty list for the
// replies that each link handles itself (address, type) and for those that give none.
MessageList replyMessage(Reply reply, const QString &reduced);

// Serial table, rules 1 to 10.
Reply serialReply(const QString &reduced, bool searching);
// Network table, rules 1 to 10 (the address rule is applied before it, to every line).
Reply networkReply(const QString &reduced);
bool hasAddress(const QString &reduced);

// The address of an address reply: serial keeps the reduced line less every "ADDR",
// network the text after the first "ADDR".
QString serialAddress(const QString &reduced);
QString networkAddress(const QString &reduced);

// "HIP", "NMK" or "RIP" removed, then up to four dot-separated parts read as decimal
// integers (anything else reads 0) and joined again: 192.168.001.010 gives 192.168.1.10.
// A value with fewer parts keeps the parts it has.
QString ipValue(const QString &reduced, const QString &keyword);
// The reduced line less every "DHCP", trimmed.
QString dhcpValue(const QString &reduced);

// --- Receiving ------------------------------------------------------------------------

// Serial: appends `text` to `buffer`, cuts it at every CR and returns the complete parts,
// keeping only the unfinished last part in `buffer` (all parts are complete when the last
// one ends with an LF).
QStringList takeSerialParts(QString &buffer, const QString &text);
// Network: the same, cut at every LF; the last part always stays in `buffer`.
QStringList takeNetworkParts(QString &buffer, const QString &text);
// Network, bounded: as above, scanning only `text` for line ends (the unfinished part is
// never split again). A part, complete or not, that grows past `maxLength` characters sets
// `*tooLong`: the parts before it are returned and `buffer` is emptied.
QStringList takeNetworkParts(QString &buffer, const QString &text, int maxLength, bool *tooLong);

// The longest line the network link takes from a processor, and the longest device entry
// it builds: a processor line is under about 100 characters.
constexpr int kMaxNetworkLineLength = 1024;
// The most processors the network link lists; the connection page shows ten.
constexpr int kMaxNetworkDevices = 10;

// What a received line and a sent command line are compared by to tell an echo of the
// command from a reply: the reduced line less every control character (CR, LF, NUL, ...).
QString echoKey(const QString &line);

// Four dot-separated groups of decimal digits, each 0 to 255, written again without
// leading zeros ("127.0.0.010" gives "127.0.0.10"); any other text comes back unchanged.
// Socket addresses read a leading zero as octal, processors and users mean decimal.
QString decimalIpv4Address(const QString &address);
// True for text of digits and dots that is not four groups of 0 to 255 ("192.168.1",
// "10", "1.2.3.256"): socket addresses would read "192.168.1" as 192.168.0.1.
bool isIncompleteIpv4Address(const QString &address);
// The parts that reach a reply handler: those not empty once trimmed, untrimmed.
bool isDeliverable(const QString &part);

} // namespace DeviceProtocol

#endif // DEVICEPROTOCOL_H
