// Frames arriving on the line set the page's controls; request echoes and
// frames whose values the page cannot show leave it as it was.
#include "CwPageFixture.h"

#include <gtest/gtest.h>

class CwDecoder : public CwPage {
protected:
    const ValueKey Memory2{QStringLiteral("EditCW"), 2};

    // The bus echo of a frame we sent: from us (00) to the radio.
    void echo(const QString& bodyHex)
    {
        line->feed(QByteArray::fromHex("FEFE6600") + QByteArray::fromHex(bodyHex.toLatin1()) +
                   QByteArray::fromHex("FD"));
    }
};

TEST_F(CwDecoder, RepliesSetEveryControlOfThePage)
{
    const struct {
        const char* body;
        const char* control;
        int index;
        const char* shown;  // the popup's row text or the field's text
    } cases[] = {
        {"1A055102", "PopCWAbv", NoControlIndex, "190->ANT"},
        {"1A055204", "PopInc", NoControlIndex, "M4"},
        {"1A05530007", "EditQSO", NoControlIndex, "007"},
        {"1A05531234", "EditQSO", NoControlIndex, "1234"},
        {"1A05530000", "EditQSO", NoControlIndex, "000"},
        {"1A055660", "PopRepeat", NoControlIndex, "60"},
        {"1A055601", "PopRepeat", NoControlIndex, "1"},
        {"1A055745", "PopRatio", NoControlIndex, "1:4.5"},
        {"1A055728", "PopRatio", NoControlIndex, "1:2.8"},
        {"1A055803", "PopRise", NoControlIndex, "8 ms"},
        {"1A055901", "PopPolartity", NoControlIndex, "Reverse"},
        {"1A056001", "PopKeyerType", NoControlIndex, "Bug-Key"},
        {"1A056101", "PopUpDown", NoControlIndex, "On"},
        {"1A056204", "PopRYFilterWidth", NoControlIndex, "1 KHz"},
        {"1A056301", "PopTwin", NoControlIndex, "On"},
        {"1A056401", "PopMark", NoControlIndex, "1615 Hz"},
        {"1A056502", "PopShift", NoControlIndex, "425 Hz"},
        {"1A056601", "PopRTTYKey", NoControlIndex, "Reverse"},
        {"1A056701", "PopUSOS", NoControlIndex, "On"},
        {"1A056801", "PopNewLine", NoControlIndex, "CR and LF"},
        {"1A056901", "PopScreen", NoControlIndex, "3 Lines"},
        {"1A05760075", "PopBKDelay", NoControlIndex, "7.5"},
        {"1A05760130", "PopBKDelay", NoControlIndex, "13"},
        {"1A05760020", "PopBKDelay", NoControlIndex, "2"},
        {"164901", "PopRYFilter", NoControlIndex, "On"},
        {"164900", "PopRYFilter", NoControlIndex, "Off"},
        // "  CQ TEST  ": the blanks around the text go, the one inside stays.
        {"1A0201202043512054455354 2020", "EditCW", 1, "CQ TEST"},
        {"1A020451525A3F", "EditCW", 4, "QRZ?"},
        {"1A0203202020", "EditCW", 3, ""},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.control);
        receiveAsked({name, c.index}, QString::fromLatin1(c.body).remove(u' '));
        const QString shown = name.startsWith(u"Pop") ? window->control<PopupMenu>(name, c.index).text()
                                                      : window->control<EditField>(name, c.index).text();
        EXPECT_EQ(shown, c.shown) << c.body;
    }
    EXPECT_TRUE(fakeUi.messages.isEmpty());
}

TEST_F(CwDecoder, EchoesAndFramesThePageCannotShowLeaveItAsItWas)
{
    press("PushDefault4");
    const QStringList before = pageState(*window);
    // During a read that asked for every value of the page.
    const KnownValues::Action read(window->known);
    for (const ValueKey& key : pageKeys())
        window->known.expect(key);
    // Echoes of the read requests.
    for (const char* body : {"1A0201", "1A0204", "1A0551", "1A0553", "1A0576", "1649"}) {
        echo(QString::fromLatin1(body));
        EXPECT_EQ(pageState(*window), before) << body;
    }
    const char* bodies[] = {
        // Values outside the popup's rows.
        "1A055105", "1A055200", "1A055205", "1A055600", "1A055661", "1A055727", "1A055746", "1A055804",
        "1A056003", "1A056205", "1A056402", "1A05760019", "1A05760131", "1A05769999", "164902",
        // Bytes that are not packed BCD.
        "1A05510A", "1A05520F", "1A0553000A", "1A0553F000", "1A05570B", "1A05760A00", "16490A",
        // A two-byte value cut short.
        "1A055312", "1A057601",
        // Keyer memories the radio does not have, or named by a non-BCD byte.
        "1A020051", "1A020551", "1A020A51", "1A029951",
        // The filter switch with more than one byte, and items with a byte
        // more than their coding.
        "16490101", "1A05510200", "1A05560100", "1A0553000700", "1A0576007500", "1A05690100",
    };
    for (const char* body : bodies) {
        receive(QString::fromLatin1(body));
        EXPECT_EQ(pageState(*window), before) << body;
    }
    // Frames the routing gives other pages, handed to the decoder anyway.
    for (const char* body : {"1A05540128", "1A05550001", "1A057001", "1A053601", "1A0001", "1A", ""}) {
        const QByteArray raw = QByteArray::fromHex(body);
        window->GetCW(QString::fromLatin1(raw.toHex(' ').toUpper()), raw);
        EXPECT_EQ(pageState(*window), before) << body;
    }
    EXPECT_TRUE(fakeUi.messages.isEmpty());
}

TEST_F(CwDecoder, KeyerTextsWithOddBytesAndTheFieldLimit)
{
    // A NUL, a byte above 7Fh or DEL inside the text: a damaged reply, no
    // answer; the field keeps what it held.
    edit("EditCW", 2).setText("TU");
    for (const char* odd : {"\x00", "\x80", "\x7F", "\xE9"}) {
        receiveAsked(Memory2, QStringLiteral("1A0202") + QString::fromLatin1((QByteArray("UR5NN") + QByteArray(odd, 1) + "BK").toHex()));
        EXPECT_EQ(edit("EditCW", 2).text(), "TU") << int(quint8(odd[0]));
        EXPECT_FALSE(window->known.known({u"EditCW"_qs, 2}));
    }
    receiveAsked(Memory2, QStringLiteral("1A0202") + QString::fromLatin1(QByteArray("UR 5NN? BK").toHex()));
    EXPECT_EQ(edit("EditCW", 2).text(), "UR 5NN? BK") << "a real question mark";
    // The field shows at most 50 characters.
    receiveAsked({u"EditCW"_qs, 1}, QStringLiteral("1A0201") + QString::fromLatin1(QByteArray(60, 'E').toHex()));
    EXPECT_EQ(edit("EditCW", 1).text(), QString(50, u'E'));
    // A memory reply that carries no text is as long as the request's
    // echo: from the radio it is an empty memory, from us it says nothing.
    edit("EditCW", 3).setText("CFM TU");
    const ValueKey memory3{u"EditCW"_qs, 3};
    whileAsked({memory3}, [&] { echo(QStringLiteral("1A0203")); });
    EXPECT_EQ(edit("EditCW", 3).text(), "CFM TU");
    EXPECT_FALSE(window->known.known(memory3));
    receiveAsked(memory3, QStringLiteral("1A0203"));
    EXPECT_EQ(edit("EditCW", 3).text(), "");
    EXPECT_TRUE(window->known.known({u"EditCW"_qs, 3}));
}

TEST_F(CwDecoder, MemoryTextTakesTheFieldsUpperCase)
{
    receiveAsked({u"EditCW"_qs, 1}, QStringLiteral("1A0201") + QString::fromLatin1(QByteArray("cq de x1abc").toHex()));
    EXPECT_EQ(edit("EditCW", 1).text(), "CQ DE X1ABC");
}
