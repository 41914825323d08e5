/*
 * Data-driven Qt tests for the DeviceProtocol free functions, which turn command lists into text
 * lines for a serial or network link, cut received text into parts, classify reduced reply lines
 * and pull values out of them. Each check pairs a _data function that adds named rows with a test
 * function that fetches the columns and compares one call's result; QTest runs the _data function
 * first, then the test once per row. The cutting tests carry one buffer string across chunks, so
 * each call sees what the previous call left, and the final buffer is compared as well.
 */
#include "deviceprotocol.h"

#include <QtTest>

using namespace DeviceProtocol;

// Registering the three enum types lets QTest store them as column values and print them when a
// QCOMPARE fails; addColumn for these types needs the registration.
Q_DECLARE_METATYPE(DeviceProtocol::Link)
Q_DECLARE_METATYPE(DeviceProtocol::Dispatch)
Q_DECLARE_METATYPE(DeviceProtocol::Reply)

class tst_DeviceProtocol : public QObject
{
    Q_OBJECT

private slots:
    // Each slot ending in _data fills rows for the slot of the same name without the suffix, and
    // QTest pairs them by that name, so both must be renamed together.
    void commandTable_data();
    void commandTable();
    void addressProbes();
    void reducedLine_data();
    void reducedLine();
    void serialReplyTable_data();
    void serialReplyTable();
    void networkReplyTable_data();
    void networkReplyTable();
    void replyValues_data();
    void replyValues();
    void serialLineCutting_data();
    void serialLineCutting();
    void networkLineCutting_data();
    void networkLineCutting();
    void networkLineBound_data();
    void networkLineBound();
    // Has no _data partner: a single timing check of the network cutter on a long unfinished text.
    void unfinishedNetworkTextIsNotSplitAgain();
    void echoKeys_data();
    void echoKeys();
    void addressGroupsAreDecimal_data();
    void addressGroupsAreDecimal();
    void incompleteAddresses_data();
    void incompleteAddresses();
};

// Rows: link, address, command list, expected outcome, expected lines (or keyword digit).
void tst_DeviceProtocol::commandTable_data()
{
    QTest::addColumn<Link>("link");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<Dispatch>("dispatch");
    QTest::addColumn<QStringList>("lines");

    const Link S = Link::Serial, N = Link::Network;
    // Adds two rows, one per link, with identical expectations for commands that behave the same
    // on serial and network; the serial:/network: prefix keeps the row names unique.
    const auto both = [](const char *name, const QString &address, const QStringList &command,
                         Dispatch dispatch, const QStringList &lines) {
        QTest::addRow("serial: %s", name) << Link::Serial << address << command << dispatch << lines;
        QTest::addRow("network: %s", name) << Link::Network << address << command << dispatch << lines;
    };
    const Dispatch Send = Dispatch::Send;

    // Serial maps GETTYPE to one GET TYPE INF line; on the network link the same keyword is
    // unknown, so that row expects no lines at all.
    QTest::newRow("serial: GETTYPE") << S << "1" << QStringList{"GETTYPE"} << Send
                                     << QStringList{"\r\na1 GET TYPE INF\r\n"};
    QTest::newRow("network: GETTYPE is not a network command")
        << N << "1" << QStringList{"GETTYPE"} << Dispatch::UnknownCommand << QStringList{};
    // GETNET on serial asks HIP, NMK, RIP and DHCP in that order; the network row leaves out HIP
    // and expects only three lines.
    QTest::newRow("serial: GETNET asks four values")
        << S << "1" << QStringList{"GETNET"} << Send
        << QStringList{"\r\na1 GET HIP\r\n", "\r\na1 GET NMK\r\n", "\r\na1 GET RIP\r\n", "\r\na1 GET DHCP\r\n"};
    QTest::newRow("network: GETNET asks three values")
        << N << "1" << QStringList{"GETNET"} << Send
        << QStringList{"\r\na1 GET NMK\r\n", "\r\na1 GET RIP\r\n", "\r\na1 GET DHCP\r\n"};

    // Blanks and a tab around the values check trimming; the fifth element is the mode, and 0
    // sends every address line.
    const QStringList setNetFixed{"SETNET", " 192.168.1.50 ", "255.255.255.0\t", " 192.168.1.1", "0"};
    // Serial SET lines start with LF CR, unlike the CR LF of the GET lines above, and send HIP
    // first.
    QTest::newRow("serial: SETNET fixed, LF CR prefix, HIP first, values trimmed")
        << S << "1" << setNetFixed << Send
        << QStringList{"\n\ra1 SET HIP 192.168.1.50\r\n", "\n\ra1 SET NMK 255.255.255.0\r\n",
                       "\n\ra1 SET RIP 192.168.1.1\r\n", "\n\ra1 SET DHCP 0\r\n"};
    // Network sends the same four values with a CR LF prefix and HIP moved to the end.
    QTest::newRow("network: SETNET fixed, CR LF prefix, HIP last, values trimmed")
        << N << "1" << setNetFixed << Send
        << QStringList{"\r\na1 SET NMK 255.255.255.0\r\n", "\r\na1 SET RIP 192.168.1.1\r\n",
                       "\r\na1 SET DHCP 0\r\n", "\r\na1 SET HIP 192.168.1.50\r\n"};
    // Mode 1 sends only the DHCP line, so the empty address values are never used; address 3 shows
    // the digit after 'a' comes from the address argument.
    QTest::newRow("serial: SETNET DHCP")
        << S << "3" << QStringList{"SETNET", "", "", "", "1"} << Send << QStringList{"\n\ra3 SET DHCP 1\r\n"};
    QTest::newRow("network: SETNET DHCP")
        << N << "3" << QStringList{"SETNET", "", "", "", "1"} << Send << QStringList{"\r\na3 SET DHCP 1\r\n"};
    // A mode other than 0 or 1 is accepted but yields Nothing with no lines, which is distinct
    // from the NoCommand refusal below.
    both("SETNET with another mode sends nothing", "1", {"SETNET", "1.1.1.1", "2.2.2.2", "3.3.3.3", "2"},
         Dispatch::Nothing, {});
    // ' 0' is compared without trimming, so it counts as another mode even though the address
    // values are trimmed.
    both("SETNET mode is compared untrimmed", "1", {"SETNET", "1.1.1.1", "2.2.2.2", "3.3.3.3", " 0"},
         Dispatch::Nothing, {});
    // Four elements are one short of the five SETNET needs, which gives NoCommand rather than
    // Nothing.
    both("SETNET without its mode is refused", "1", {"SETNET", "1.1.1.1", "2.2.2.2", "3.3.3.3"},
         Dispatch::NoCommand, {});
    // The network link matches this keyword by containment, so XSETNETX acts as SETNET; serial
    // needs an exact match and reports UnknownCommand.
    QTest::newRow("network: any keyword containing SETNET is SETNET")
        << N << "1" << QStringList{"XSETNETX", "", "", "", "1"} << Send << QStringList{"\r\na1 SET DHCP 1\r\n"};
    QTest::newRow("serial: SETNET must match exactly")
        << S << "1" << QStringList{"XSETNETX", "", "", "", "1"} << Dispatch::UnknownCommand << QStringList{};

    // LoadMode and SaveMode copy their trailing digit after VWPSM and VWSSM; LoadMode4 is refused,
    // so not every digit is accepted.
    both("LoadMode2", "1", {"LoadMode2"}, Send, {"\r\na1 SET VWPSM2\r\n"});
    both("SaveMode0", "1", {"SaveMode0"}, Send, {"\r\na1 SET VWSSM0\r\n"});
    both("LoadMode4 is no command", "1", {"LoadMode4"}, Dispatch::UnknownCommand, {});
    // GetAll asks OUT0 VWXYZ and ignores the extra element.
    both("GetAll", "7", {"GetAll", "ignored"}, Send, {"\r\na7 GET OUT0 VWXYZ\r\n"});
    // The crop rectangle is five dot-separated parts copied after OUT<n> VWXYZ.
    both("SetOut3", "2", {"SetOut3", "10.20.1910.1070.180"}, Send,
         {"\r\na2 SET OUT3 VWXYZ 10.20.1910.1070.180\r\n"});
    // Splitting '1..2.3.4.99' on dots gives 1, empty, 2, 3, 4 and 99; the first five rejoin as
    // '1..2.3.4' and 99 is dropped.
    both("SetOut1 keeps an empty part and drops a sixth", "1", {"SetOut1", "1..2.3.4.99"}, Send,
         {"\r\na1 SET OUT1 VWXYZ 1..2.3.4\r\n"});
    // Letters pass, so parts are not read as numbers; outputs 1, 2, 3, 5 and 9 are accepted here
    // while 0 and 10 are refused below.
    both("SetOut9 inserts its parts unchecked", "1", {"SetOut9", "a.b.c.d.e"}, Send,
         {"\r\na1 SET OUT9 VWXYZ a.b.c.d.e\r\n"});
    // Fewer than five parts give BadCropRectangle, and the result carries the output digit, here
    // 3, in its digit field instead of lines; an empty rectangle fails the same way with digit 5.
    both("SetOut3 with four parts", "2", {"SetOut3", "10.20.1910.1070"}, Dispatch::BadCropRectangle, {"3"});
    both("SetOut5 with an empty rectangle", "2", {"SetOut5", ""}, Dispatch::BadCropRectangle, {"5"});
    // A missing rectangle element is NoCommand, not BadCropRectangle.
    both("SetOut1 without its rectangle", "1", {"SetOut1"}, Dispatch::NoCommand, {});
    both("SetOut0 is no command", "1", {"SetOut0", "1.2.3.4.0"}, Dispatch::UnknownCommand, {});
    both("SetOut10 is no command", "1", {"SetOut10", "1.2.3.4.0"}, Dispatch::UnknownCommand, {});
    // SetResolution targets OUT0; SetEachOutResolution takes the output from its second element
    // and the format from its third, and needs both.
    both("SetResolution", "1", {"SetResolution", "3"}, Send, {"\r\na1 SET OUT0 VFMT3\r\n"});
    both("SetEachOutResolution", "1", {"SetEachOutResolution", "2", "3"}, Send, {"\r\na1 SET OUT2 VFMT3\r\n"});
    both("SetEachOutResolution without its value", "1", {"SetEachOutResolution", "2"}, Dispatch::NoCommand, {});
    // SetEDID writes to IN0 with its element as the EDID value.
    both("SetEDID", "1", {"SetEDID", "0"}, Send, {"\r\na1 SET IN0 EDID 0\r\n"});
    both("SetEDID without its index", "1", {"SetEDID"}, Dispatch::NoCommand, {});
    both("SetResolution without its value", "1", {"SetResolution"}, Dispatch::NoCommand, {});
    // Keyword matching is exact: different case or a leading blank makes the keyword unknown.
    both("keywords are case-sensitive", "1", {"setout1", "1.2.3.4.0"}, Dispatch::UnknownCommand, {});
    both("keywords are not trimmed", "1", {" SetOut1", "1.2.3.4.0"}, Dispatch::UnknownCommand, {});
    // The address is not trimmed, so ' 1' produces 'a 1' in the line.
    both("the address is inserted as given", " 1", {"SetEDID", "2"}, Send, {"\r\na 1 SET IN0 EDID 2\r\n"});

    // The address check comes first: an empty address gives NoAddress even when the list is empty
    // or the keyword unknown.
    both("an empty address is refused before an empty list", "", {}, Dispatch::NoAddress, {});
    both("an empty address is refused before an unknown command", "", {"nonsense"}, Dispatch::NoAddress, {});
    both("an empty list", "1", {}, Dispatch::NoCommand, {});
    // Without these refusals a value such as '0\r\na1 SET VWSSM0' would put a second command line
    // into the output; a break in the address gives NoAddress, one in a value NoCommand.
    both("an address with a line break is refused", "1\r\na2", {"GetAll"}, Dispatch::NoAddress, {});
    both("a value with a line break is refused", "1", {"SetEDID", "0\r\na1 SET VWSSM0"}, Dispatch::NoCommand, {});
    both("a crop part with a line break is refused", "1", {"SetOut2", "1.2.3.4.0\n"}, Dispatch::NoCommand, {});
    // '1.2.3.4.0.\n' splits into six parts with the LF in the sixth, which is dropped before the
    // check, so the row still sends.
    both("a line break in a dropped crop part does not matter", "1", {"SetOut2", "1.2.3.4.0.\n"}, Send,
         {"\r\na1 SET OUT2 VWXYZ 1.2.3.4.0\r\n"});
    both("SETNET values with line breaks inside are refused", "1", {"SETNET", "1.1.1.1\r\nX", "2", "3", "0"},
         Dispatch::NoCommand, {});
}

void tst_DeviceProtocol::commandTable()
{
    QFETCH(Link, link);
    QFETCH(QString, address);
    QFETCH(QStringList, command);
    QFETCH(Dispatch, dispatch);
    QFETCH(QStringList, lines);

    // For BadCropRectangle the lines column holds the expected digit instead, so the branch wraps
    // the digit in a list to compare and requires lines to be empty.
    const CommandLines result = commandLines(link, address, command);
    QCOMPARE(result.dispatch, dispatch);
    if (dispatch == Dispatch::BadCropRectangle) {
        QCOMPARE(QStringList{result.digit}, lines);
        QVERIFY(result.lines.isEmpty());
    } else {
        QCOMPARE(result.lines, lines);
    }
}

void tst_DeviceProtocol::addressProbes()
{
    // Probes use an upper-case A and are padded to 16 characters: CR LF (2) + 'A7' (2) + two
    // blanks (2) + 'GET ADDR' (8) + CR LF (2) = 16, and 'A12 ' takes the same four.
    QCOMPARE(addressProbe(7), QByteArray("\r\nA7  GET ADDR\r\n"));
    QCOMPARE(addressProbe(12), QByteArray("\r\nA12 GET ADDR\r\n"));
    // Covers addresses 1 through 15, one- and two-digit alike.
    for (int address = 1; address <= 15; ++address)
        QCOMPARE(addressProbe(address).size(), 16);
}

void tst_DeviceProtocol::reducedLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("reduced");
    // Spaces go everywhere, while tabs, CR and LF are only trimmed at the ends, so an inner tab
    // survives.
    QTest::newRow("blanks go everywhere") << " a0 ADDR 3 " << "a0ADDR3";
    QTest::newRow("line ends and tabs trimmed") << "\n\tHIP 1.2.3.4\r\n" << "HIP1.2.3.4";
    QTest::newRow("inner tab kept") << "DHCP\t1" << "DHCP\t1";
    QTest::newRow("blanks only") << "   " << "";
}

void tst_DeviceProtocol::reducedLine()
{
    QFETCH(QString, line);
    QFETCH(QString, reduced);
    QCOMPARE(DeviceProtocol::reducedLine(line), reduced);
}

void tst_DeviceProtocol::serialReplyTable_data()
{
    QTest::addColumn<QString>("reduced");
    QTest::addColumn<bool>("searching");
    QTest::addColumn<Reply>("reply");

    QTest::newRow("address while searching") << "ADDR1" << true << Reply::Address;
    QTest::newRow("address while not searching falls through") << "ADDR1" << false << Reply::None;
    // ADDR is tested before the model strings, so a line holding both is an Address reply.
    QTest::newRow("address beats a model string") << "ADDR1TX14KR-B57-316" << true << Reply::Address;
    // TX14KR and TX19KR select the four- or nine-output type; on serial they match only while
    // searching.
    QTest::newRow("four outputs") << "TYPETX14KR-B57-316" << true << Reply::Type4;
    QTest::newRow("nine outputs") << "TYPETX19KR-B57-316" << true << Reply::Type9;
    QTest::newRow("model while not searching falls through") << "TX19KR-B57-316" << false << Reply::None;
    QTest::newRow("ADDR is case-sensitive") << "addr1" << true << Reply::None;
    QTest::newRow("address while not searching reaches HIP") << "ADDRHIP1.2.3.4" << false << Reply::HostAddress;
    QTest::newRow("HIP") << "HIP1.2.3.4" << false << Reply::HostAddress;
    QTest::newRow("HIP is case-sensitive") << "hip1.2.3.4" << false << Reply::None;
    QTest::newRow("NMK") << "NMK255.0.0.0" << false << Reply::NetMask;
    QTest::newRow("RIP") << "RIP1.1.1.1" << false << Reply::Router;
    QTest::newRow("DHCP") << "DHCP1" << false << Reply::Dhcp;
    // 'DHCPHIP' contains both keys and yields HostAddress, so HIP is tested before DHCP.
    QTest::newRow("HIP before DHCP") << "DHCPHIP" << false << Reply::HostAddress;
    // OUT0VMFT and SWITCH keys match in any case on serial, unlike ADDR and HIP; SWITCH5 is an
    // EDID error and switch3 a timing error.
    QTest::newRow("OUT0VMFT any case") << "out0vmft3" << false << Reply::ResolutionSet;
    QTest::newRow("switch5 any case") << "SWITCH5" << false << Reply::EdidError;
    QTest::newRow("switch3") << "Switch3" << false << Reply::TimingError;
    QTest::newRow("nothing known") << "OK" << true << Reply::None;
}

void tst_DeviceProtocol::serialReplyTable()
{
    QFETCH(QString, reduced);
    QFETCH(bool, searching);
    QFETCH(Reply, reply);
    QCOMPARE(serialReply(reduced, searching), reply);
}

void tst_DeviceProtocol::networkReplyTable_data()
{
    QTest::addColumn<QString>("reduced");
    QTest::addColumn<Reply>("reply");

    // The network table has no searching flag, so model strings match without it; it has no HIP,
    // switch3 or ADDR rule.
    QTest::newRow("four outputs") << "TYPETX14KR-B57-316" << Reply::Type4;
    QTest::newRow("nine outputs") << "TX19KR-B57-316" << Reply::Type9;
    QTest::newRow("no HIP rule") << "HIP1.2.3.4" << Reply::None;
    QTest::newRow("NMK") << "NMK255.0.0.0" << Reply::NetMask;
    QTest::newRow("RIP") << "RIP1.1.1.1" << Reply::Router;
    QTest::newRow("DHCP") << "DHCP0" << Reply::Dhcp;
    // VWPSM, SETVWSSM and VWXYZ echoes are Consumed in any case; VWXYZ is tested before OUT0VMFT,
    // which is case-sensitive on this link.
    QTest::newRow("VWPSM consumed") << "a1setvwpsm2" << Reply::Consumed;
    QTest::newRow("SETVWSSM consumed") << "a1SETVWSSM2" << Reply::Consumed;
    QTest::newRow("VWXYZ consumed before OUT0VMFT") << "OUT0VMFTvwxyz" << Reply::Consumed;
    QTest::newRow("OUT0VMFT") << "OUT0VMFT3" << Reply::ResolutionSet;
    QTest::newRow("OUT0VMFT is case-sensitive here") << "out0vmft3" << Reply::None;
    QTest::newRow("switch5") << "SWITCH5" << Reply::EdidError;
    QTest::newRow("no switch3 rule") << "switch3" << Reply::None;
    QTest::newRow("ADDR alone is no table rule") << "ADDR1" << Reply::None;
}

void tst_DeviceProtocol::networkReplyTable()
{
    QFETCH(QString, reduced);
    QFETCH(Reply, reply);
    QCOMPARE(networkReply(reduced), reply);
}

// Rows: which value, reduced line, expected value.
void tst_DeviceProtocol::replyValues_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reduced");
    QTest::addColumn<QString>("value");

    // ipValue removes every copy of the keyword, splits the rest on dots, reads at most four parts
    // as numbers and rejoins them, so '001' becomes 1 and a part that is no number reads 0.
    QTest::newRow("leading zeros dropped") << "HIP" << "HIP192.168.001.010" << "192.168.1.10";
    QTest::newRow("a part that is no number reads 0") << "HIP" << "HIP192.x.1.10" << "192.0.1.10";
    QTest::newRow("an empty part reads 0") << "RIP" << "RIP10..1.1" << "10.0.1.1";
    QTest::newRow("parts after the fourth dropped") << "NMK" << "NMK255.255.255.0.7" << "255.255.255.0";
    QTest::newRow("every keyword removed") << "NMK" << "NMKNMK255.255.0.0" << "255.255.0.0";
    QTest::newRow("text before the keyword stays") << "HIP" << "a1HIP1.2.3.4" << "0.2.3.4";
    // Fewer than four parts are not padded, and nothing after the keyword gives an empty string
    // rather than 0.
    QTest::newRow("fewer than four parts keep what they have") << "HIP" << "HIP192.168" << "192.168";
    QTest::newRow("one part") << "RIP" << "RIP7" << "7";
    QTest::newRow("nothing after the keyword") << "HIP" << "HIP" << "";
    QTest::newRow("DHCP value") << "DHCP" << "DHCP1" << "1";
    QTest::newRow("DHCP every keyword removed") << "DHCP" << "DHCPDHCP0" << "0";
    // serialAddress removes every ADDR and keeps the rest, so 'a0ADDR3' gives 'a03';
    // networkAddress keeps only what follows the first ADDR, so 'ADDR1ADDR' gives '1ADDR'.
    QTest::newRow("serial address: every ADDR removed") << "serial" << "a0ADDR3" << "a03";
    QTest::newRow("serial address: only ADDR") << "serial" << "ADDR" << "";
    QTest::newRow("serial address: twice") << "serial" << "ADDR1ADDR" << "1";
    QTest::newRow("network address: after the first ADDR") << "network" << "a0ADDR3" << "3";
    QTest::newRow("network address: later ADDR kept") << "network" << "ADDR1ADDR" << "1ADDR";
}

void tst_DeviceProtocol::replyValues()
{
    QFETCH(QString, kind);
    QFETCH(QString, reduced);
    QFETCH(QString, value);
    // The kind column selects the function; any other kind is passed to ipValue as the keyword.
    QString actual;
    if (kind == QLatin1String("serial"))
        actual = serialAddress(reduced);
    else if (kind == QLatin1String("network"))
        actual = networkAddress(reduced);
    else if (kind == QLatin1String("DHCP"))
        actual = dhcpValue(reduced);
    else
        actual = ipValue(reduced, kind);
    QCOMPARE(actual, value);
}

// Rows: received chunks, the parts a handler gets (in order), what is left over.
void tst_DeviceProtocol::serialLineCutting_data()
{
    QTest::addColumn<QStringList>("chunks");
    QTest::addColumn<QStringList>("delivered");
    QTest::addColumn<QString>("left");

    // Serial parts end at CR, and the LF after it starts the next part, as '\nADDR02' shows; the
    // unfinished 'ADD' waits in the buffer until 'R02' arrives.
    QTest::newRow("a line split over two chunks")
        << QStringList{"ADDR01\r\nADD", "R02\r\n"} << QStringList{"ADDR01", "\nADDR02"} << "";
    QTest::newRow("X CR delivers X, nothing left") << QStringList{"X\r"} << QStringList{"X"} << "";
    // A lone LF does not end a part, yet text ending in LF is complete: 'X\n' is delivered whole,
    // while 'A\nB' waits for a CR.
    QTest::newRow("X LF without CR is complete") << QStringList{"X\n"} << QStringList{"X\n"} << "";
    QTest::newRow("A LF B waits for a CR") << QStringList{"A\nB"} << QStringList{} << "A\nB";
    QTest::newRow("then the CR completes it") << QStringList{"A\nB", "\r"} << QStringList{"A\nB"} << "";
    // Cut at each CR, the parts '\n ', '\t' and the final '\n' are empty or whitespace only, so
    // isDeliverable rejects them.
    QTest::newRow("empty and blank parts are not delivered")
        << QStringList{"\r\n \r\r\t\r\nHIP 1.2.3.4\r\n"} << QStringList{"\nHIP 1.2.3.4"} << "";
}

void tst_DeviceProtocol::serialLineCutting()
{
    QFETCH(QStringList, chunks);
    QFETCH(QStringList, delivered);
    QFETCH(QString, left);
    // The buffer lives across chunks: each call appends the chunk, returns the complete parts and
    // leaves the unfinished rest for the next call.
    QString buffer;
    QStringList actual;
    for (const QString &chunk : chunks) {
        for (const QString &part : takeSerialParts(buffer, chunk)) {
            if (isDeliverable(part))
                actual << part;
        }
    }
    QCOMPARE(actual, delivered);
    QCOMPARE(buffer, left);
}

void tst_DeviceProtocol::networkLineCutting_data()
{
    QTest::addColumn<QStringList>("chunks");
    QTest::addColumn<QStringList>("delivered");
    QTest::addColumn<QString>("left");

    // Network parts end at LF and keep a CR before it, the reverse of serial; text after the last
    // LF waits, so 'X' plus 'Y\n' gives 'XY'.
    QTest::newRow("ADDR01 LF X keeps X") << QStringList{"ADDR01\nX"} << QStringList{"ADDR01"} << "X";
    QTest::newRow("X completed by the next LF") << QStringList{"ADDR01\nX", "Y\n"} << QStringList{"ADDR01", "XY"} << "";
    QTest::newRow("text ending in LF leaves nothing") << QStringList{"A\nB\n"} << QStringList{"A", "B"} << "";
    QTest::newRow("CR is part of the line") << QStringList{"A\r\n"} << QStringList{"A\r"} << "";
    QTest::newRow("empty and blank parts are not delivered")
        << QStringList{"\n\n \n\t\r\nNMK 1\n"} << QStringList{"NMK 1"} << "";
}

void tst_DeviceProtocol::networkLineCutting()
{
    QFETCH(QStringList, chunks);
    QFETCH(QStringList, delivered);
    QFETCH(QString, left);
    QString buffer;
    QStringList actual;
    for (const QString &chunk : chunks) {
        for (const QString &part : takeNetworkParts(buffer, chunk)) {
            if (isDeliverable(part))
                actual << part;
        }
    }
    QCOMPARE(actual, delivered);
    QCOMPARE(buffer, left);
}

// Rows: received chunks, bound, the parts a handler gets, whether the bound was broken
// (by the last chunk), what is left over.
void tst_DeviceProtocol::networkLineBound_data()
{
    QTest::addColumn<QStringList>("chunks");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QStringList>("delivered");
    QTest::addColumn<bool>("tooLong");
    QTest::addColumn<QString>("left");

    // maxLength bounds a part without its LF: 'abc' of length 3 passes, and the carried 'ab' plus
    // 'c' counts as 3 too.
    QTest::newRow("a line of the bound's length") << QStringList{"abc\nab"} << 3 << QStringList{"abc"} << false << "ab";
    QTest::newRow("the carried part counts") << QStringList{"ab", "c\n"} << 3 << QStringList{"abc"} << false << "";
    // An unfinished 'abcd' already exceeds 3, so broken is set and the buffer is emptied.
    QTest::newRow("an unfinished part past the bound")
        << QStringList{"ab", "cd"} << 3 << QStringList{} << true << "";
    // Parts before the long line are still returned, but everything from 'cdef' on, 'g' included,
    // is dropped.
    QTest::newRow("lines before the long one are kept")
        << QStringList{"a\nb\ncdef\ng\n"} << 3 << QStringList{"a", "b"} << true << "";
    QTest::newRow("a long complete line") << QStringList{"abcd\n"} << 3 << QStringList{} << true << "";
    // 'abc' carried over plus 'd' makes a four-character line; 'x' after it is dropped as well.
    QTest::newRow("a long line carried over") << QStringList{"abc", "d\nx\n"} << 3 << QStringList{} << true << "";
}

void tst_DeviceProtocol::networkLineBound()
{
    QFETCH(QStringList, chunks);
    QFETCH(int, maxLength);
    QFETCH(QStringList, delivered);
    QFETCH(bool, tooLong);
    QFETCH(QString, left);
    QString buffer;
    QStringList actual;
    bool broken = false;
    for (const QString &chunk : chunks) {
        // Rows place the break in their last chunk, so broken must still be false before each
        // call.
        QVERIFY2(!broken, "the bound broke before the last chunk");
        // Parts are collected without isDeliverable here, so empty parts would show up in the
        // comparison.
        actual += takeNetworkParts(buffer, chunk, maxLength, &broken);
    }
    QCOMPARE(actual, delivered);
    QCOMPARE(broken, tooLong);
    QCOMPARE(buffer, left);
}

// 16 MB without a line end, in the receive machine's chunks: splitting the whole unfinished
// text for every chunk would take minutes.
void tst_DeviceProtocol::unfinishedNetworkTextIsNotSplitAgain()
{
    // 16 MiB / 1500 gives 11184 chunks; the final LF must return one part of 11184 × 1500 =
    // 16776000 characters.
    const QString chunk(1500, QLatin1Char('x'));
    QString buffer;
    QElapsedTimer clock;
    clock.start();
    const int chunks = 16 * 1024 * 1024 / chunk.size();
    for (int i = 0; i < chunks; ++i)
        QVERIFY(takeNetworkParts(buffer, chunk).isEmpty());
    const QStringList parts = takeNetworkParts(buffer, QStringLiteral("\n"));
    QCOMPARE(parts.size(), 1);
    QCOMPARE(parts.first().size(), chunks * chunk.size());
    // The 5000 ms limit holds only if each chunk costs about the same; the elapsed time is printed
    // on failure.
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed()) + " ms"));
}

void tst_DeviceProtocol::echoKeys_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("key");

    // echoKey drops whitespace and control characters, so a sent line and its echo give the same
    // key: CR LF ends and a trailing NUL vanish alike.
    QTest::newRow("a command line") << "\r\na1 SET NMK 255.255.255.0\r\n" << "a1SETNMK255.255.255.0";
    QTest::newRow("its echo through telnet, CR NUL as NUL")
        << QString::fromUtf8("a1 SET NMK 255.255.255.0\0", 25) << "a1SETNMK255.255.255.0";
    QTest::newRow("the request without line ends") << "a1 GET TYPE INF" << "a1GETTYPEINF";
    // DEL, 0x7f, counts as a control character and is removed with the tab.
    QTest::newRow("tabs and DEL go too") << "a1\tGET\x7f NMK" << "a1GETNMK";
    QTest::newRow("nothing but control characters") << QString::fromUtf8("\0\r", 2) << "";
}

void tst_DeviceProtocol::echoKeys()
{
    QFETCH(QString, line);
    QFETCH(QString, key);
    QCOMPARE(echoKey(line), key);
}

void tst_DeviceProtocol::addressGroupsAreDecimal_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("decimal");

    // decimalIpv4Address rewrites only four decimal groups each at most 255, dropping leading
    // zeros so '010' reads ten rather than octal eight; any other string comes back unchanged,
    // blanks included.
    QTest::newRow("a leading zero is no octal") << "127.0.0.010" << "127.0.0.10";
    QTest::newRow("08 is eight") << "192.168.1.08" << "192.168.1.8";
    QTest::newRow("zero-padded as processors report it") << "192.168.001.001" << "192.168.1.1";
    QTest::newRow("000 is zero") << "010.000.000.001" << "10.0.0.1";
    QTest::newRow("already plain") << "192.168.1.239" << "192.168.1.239";
    QTest::newRow("a group over 255 stays") << "192.168.1.256" << "192.168.1.256";
    QTest::newRow("three groups stay") << "192.168.1" << "192.168.1";
    QTest::newRow("five groups stay") << "1.2.3.4.5" << "1.2.3.4.5";
    QTest::newRow("an empty group stays") << "192.168..1" << "192.168..1";
    QTest::newRow("a host name stays") << "brenvo.local" << "brenvo.local";
    QTest::newRow("hexadecimal stays") << "0x7f.0.0.1" << "0x7f.0.0.1";
    QTest::newRow("blanks stay") << " 10.0.0.1" << " 10.0.0.1";
}

void tst_DeviceProtocol::addressGroupsAreDecimal()
{
    QFETCH(QString, address);
    QFETCH(QString, decimal);
    QCOMPARE(decimalIpv4Address(address), decimal);
}

void tst_DeviceProtocol::incompleteAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("incomplete");

    // True for digits and dots that fail to form four groups of at most 255, such as three groups,
    // a trailing dot or 256; strings with letters, '...' and the empty string give false.
    QTest::newRow("three groups") << "192.168.1" << true;
    QTest::newRow("one number") << "10" << true;
    QTest::newRow("a trailing dot") << "192.168.1." << true;
    QTest::newRow("a group over 255") << "1.2.3.256" << true;
    QTest::newRow("five groups") << "1.2.3.4.5" << true;
    QTest::newRow("four groups") << "192.168.1.1" << false;
    QTest::newRow("zero-padded") << "192.168.001.001" << false;
    QTest::newRow("a host name") << "brenvo.local" << false;
    QTest::newRow("a name with digits") << "10.0.0.1x" << false;
    QTest::newRow("only dots") << "..." << false;
    QTest::newRow("empty") << "" << false;
}

void tst_DeviceProtocol::incompleteAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, incomplete);
    QCOMPARE(isIncompleteIpv4Address(address), incomplete);
}

// The appless main creates no application object; the moc include is needed because the Q_OBJECT
// class is declared in this file.
QTEST_APPLESS_MAIN(tst_DeviceProtocol)
#include "tst_deviceprotocol.moc"
