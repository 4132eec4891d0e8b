// The listener's wire rules without a socket: packets in and out, the login
// record, the requests, the row formats and the reply of a batch.

#include "simulator/tds/BatchReply.h"
#include "simulator/tds/ClientRequest.h"
#include "simulator/tds/LoginRecord.h"
#include "simulator/tds/Packets.h"
#include "simulator/tds/ReplyTokens.h"
#include "simulator/tds/RowFormat.h"
#include "tests/simulator/tds/RawTdsClient.h"

#include <gtest/gtest.h>

using tdstest::Bytes;
using tdstest::parseReply;

namespace {

// Each builder sets only the kind and its one field, so a test row reads as a list of typed
// values; dateTime reuses text because a date travels in the text field under its own kind.
sim::SimValue integer(std::int64_t value) {
    sim::SimValue v;
    v.kind = sim::SimValue::Kind::Integer;
    v.integer = value;
    return v;
}

sim::SimValue real(double value) {
    sim::SimValue v;
    v.kind = sim::SimValue::Kind::Real;
    v.real = value;
    return v;
}

sim::SimValue text(std::string value) {
    sim::SimValue v;
    v.kind = sim::SimValue::Kind::Text;
    v.text = std::move(value);
    return v;
}

sim::SimValue dateTime(std::string value) {
    sim::SimValue v = text(std::move(value));
    v.kind = sim::SimValue::Kind::DateTime;
    return v;
}

// Every packet a reply sends, and the tokens they carry put back together.
struct SentPackets {
    // Each packet as it was sent, header included, in send order.
    std::vector<Bytes> packets;
    tds::ReplyPackets reply;

    // The callback appends to this object's own packets through the captured this pointer; 512 is
    // the packet size each test here uses unless it gives another.
    explicit SentPackets(std::size_t size = 512)
        : reply(size, [this](std::span<const std::uint8_t> p) {
              packets.emplace_back(p.begin(), p.end());
          }) {}

    // Drops the 8-byte header of each packet and joins the rest, so a token split across packets
    // is whole again for parseReply.
    Bytes tokens() const {
        Bytes all;
        for (const Bytes& packet : packets)
            all.insert(all.end(), packet.begin() + 8, packet.end());
        return all;
    }
};

} // namespace

// With 512-byte packets and an 8-byte header, each packet carries 504 bytes of tokens: 1 and 504
// fit one packet, 505 needs two (504 + 1), 1008 exactly two with no empty third, and 5000 needs
// ten, the last carrying 5000 - 9 * 504 = 464.
TEST(TdsPackets, AReplyIsCutIntoPacketsOfTheNegotiatedSize) {
    for (const std::size_t tokens : {std::size_t(1), std::size_t(504), std::size_t(505),
                                     std::size_t(1008), std::size_t(5000)}) {
        SentPackets sent;
        sent.reply.tokens().append(std::string(tokens, 'x'));
        // sendFull comes before finish; after finish the loop below expects the final packet, and
        // only that one, to carry status 1.
        sent.reply.sendFull();
        sent.reply.finish();
        ASSERT_FALSE(sent.packets.empty());
        for (std::size_t i = 0; i < sent.packets.size(); ++i) {
            const Bytes& p = sent.packets[i];
            const bool last = i + 1 == sent.packets.size();
            // Byte 0 is the reply type, byte 1 the end-of-message status, bytes 2 and 3 the
            // big-endian length of the whole packet with its header, and byte 6 the packet number
            // counted from 1.
            EXPECT_EQ(p[0], 0x04);
            EXPECT_EQ(p[1], last ? 1 : 0) << tokens << " packet " << i;
            EXPECT_EQ(std::size_t(p[2]) << 8 | p[3], p.size());
            EXPECT_EQ(p[6], std::uint8_t(i + 1));
            EXPECT_LE(p.size(), 512u);
            // Every packet but the last is filled to the full 512 bytes.
            EXPECT_TRUE(last || p.size() == 512u);
            EXPECT_TRUE(!last || p.size() > 8u) << "the last packet carries data";
        }
        EXPECT_EQ(sent.tokens().size(), tokens);
    }
}

TEST(TdsPackets, MalformedFramingIsRefused) {
    // The header declares a length of 7, fewer bytes than the 8 the header alone takes.
    const std::array<std::uint8_t, 8> tooShort = {0x0F, 1, 0, 7, 0, 0, 0, 0};
    EXPECT_THROW(tds::parseHeader(tooShort), tds::ProtocolError);

    // The limit of 100 is for the whole message: the first 60 bytes are accepted and the message
    // is not yet complete (add returns false), but a second 60 would make 120.
    tds::MessageAssembler assembler(100);
    const Bytes half(60, 'a');
    EXPECT_FALSE(assembler.add({0x0F, false, 60}, half));
    EXPECT_THROW(assembler.add({0x0F, true, 60}, half), tds::ProtocolError) << "over the limit";

    // Here the limit is no bar; the second piece is refused only because its packet type differs
    // from the first.
    tds::MessageAssembler mixed(1000);
    EXPECT_FALSE(mixed.add({0x0F, false, 60}, half));
    EXPECT_THROW(mixed.add({0x02, true, 60}, half), tds::ProtocolError) << "type changes";
}

TEST(TdsLogin, ReadsTheFieldsFreeTdsSends) {
    // tdstest::loginRecord fills host, application, language and the capability blocks itself;
    // only user, password and packet size come from the test.
    const Bytes record = tdstest::loginRecord("monitor", "secret pw", "4096");
    const tds::LoginRecord login = tds::parseLogin(record);
    EXPECT_EQ(login.user, "monitor");
    EXPECT_EQ(login.password, "secret pw");
    EXPECT_EQ(login.host, "testhost");
    EXPECT_EQ(login.application, "rawclient");
    EXPECT_EQ(login.language, "us_english");
    EXPECT_EQ(login.requestedPacketSize, 4096);
    EXPECT_EQ(login.requestCapabilities, Bytes(14, 0xFF));
    EXPECT_EQ(login.responseCapabilities, Bytes(14, 0));

    const std::string longPassword(40, 'p');
    EXPECT_EQ(tds::parseLogin(tdstest::loginRecord("sa", longPassword)).password, longPassword)
        << "a password past 30 bytes is read from the remote block";
}

TEST(TdsLogin, RefusesRecordsThatDoNotAddUp) {
    // Each bad copy differs from a good record in one place only, so each throw is due to that one
    // change: the record cut short, a field length of 31, another version, a capability length
    // running past the end, and the capability token cleared.
    const Bytes good = tdstest::loginRecord("sa", "");
    Bytes shortRecord(good.begin(), good.begin() + 300);
    Bytes fieldTooLong = good;
    fieldTooLong[61] = 31;
    Bytes otherVersion = good;
    otherVersion[458] = 7;
    Bytes capabilityPastEnd = good;
    capabilityPastEnd[569] = 200;
    Bytes noCapabilityToken = good;
    noCapabilityToken[568] = 0x00;
    for (const Bytes& bad :
         {shortRecord, fieldTooLong, otherVersion, capabilityPastEnd, noCapabilityToken})
        EXPECT_THROW(tds::parseLogin(bad), tds::ProtocolError);
}

TEST(TdsRequests, ReadsEachKindOfRequest) {
    // A type 0x0F message carries tokens; the language token's text keeps its newline, so two
    // statements arrive as one request.
    const tds::ClientRequest language =
        tds::parseRequest(0x0F, tdstest::languageToken("select 1\nselect 2"));
    EXPECT_EQ(language.kind, tds::ClientRequest::Kind::Language);
    EXPECT_EQ(language.text, "select 1\nselect 2");
    EXPECT_FALSE(language.hasParameters);

    const std::string sql = "select 'é'";
    // A type 0x01 message is taken as the SQL text itself, bytes as given, so UTF-8 such as 'é'
    // comes through unchanged.
    const tds::ClientRequest bare = tds::parseRequest(0x01, Bytes(sql.begin(), sql.end()));
    EXPECT_EQ(bare.kind, tds::ClientRequest::Kind::Language);
    EXPECT_EQ(bare.text, sql);

    const Bytes dynamic = {0xE7, 13, 0,   0x01, 0x00, 2,   'd', '1',
                           6,    0,  's', 'e',  'l',  'e', 'c', 't'};
    // Only the statement text carried by the dynamic token reaches ClientRequest.text.
    const tds::ClientRequest prepare = tds::parseRequest(0x0F, dynamic);
    EXPECT_EQ(prepare.kind, tds::ClientRequest::Kind::Dynamic);
    EXPECT_EQ(prepare.text, "select");

    const Bytes rpc = {0xE6, 11, 0, 8, 's', 'p', '_', 't', 'a', 'b', 'l', 'e', 2, 0};
    // A procedure call reports its name as the text and, for this token, that parameters follow.
    const tds::ClientRequest call = tds::parseRequest(0x0F, rpc);
    EXPECT_EQ(call.kind, tds::ClientRequest::Kind::ProcedureCall);
    EXPECT_EQ(call.text, "sp_table");
    EXPECT_TRUE(call.hasParameters);

    // A logout token is recognised; an unknown token gives Other rather than an error.
    EXPECT_EQ(tds::parseRequest(0x0F, Bytes{0x71, 0x00}).kind, tds::ClientRequest::Kind::Logout);
    EXPECT_EQ(tds::parseRequest(0x0F, Bytes{0x80, 0x00}).kind, tds::ClientRequest::Kind::Other);
}

TEST(TdsRequests, RefusesTokensLongerThanTheMessage) {
    // The language token now claims 200 bytes though far fewer follow.
    Bytes language = tdstest::languageToken("select 1");
    language[1] = 200;
    // Each token declares more than the message holds, and the empty message has no token at all,
    // so every case is refused.
    const Bytes cases[] = {language, {0x21, 0, 0, 0, 0}, {0xE7, 50, 0, 1}, {0xE6, 3, 0, 9}, {}};
    for (const Bytes& bad : cases)
        EXPECT_THROW(tds::parseRequest(0x0F, bad), tds::ProtocolError);
    // A message type other than 0x0F and 0x01 is refused whatever it holds.
    EXPECT_THROW(tds::parseRequest(0x02, Bytes{1, 2, 3}), tds::ProtocolError);
}

TEST(TdsRowFormat, ChoosesTypesFromKindsAndRows) {
    const std::vector<std::string> names = {"i", "big", "r", "s", "long", "at", "unknown"};
    const std::vector<sim::SimValue::Kind> kinds = {
        sim::SimValue::Kind::Integer, sim::SimValue::Kind::Integer, sim::SimValue::Kind::Real,
        sim::SimValue::Kind::Text,    sim::SimValue::Kind::Text,    sim::SimValue::Kind::DateTime,
        sim::SimValue::Kind::Null};
    tds::Rows rows;
    rows.push_back({integer(1),
                    integer(5000000000),
                    {},
                    text("abc"),
                    text(std::string(300, 'x')),
                    dateTime("2024-03-05 13:14:15.500"),
                    {}});
    // The wire type follows the declared kind and the widest value in rows: 1 fits 4 bytes but
    // 5000000000 exceeds 32 bits and needs 8; a Real column with no value still gets 8; "abc" sets
    // the short text length to 3; 300 characters leave the short range for a long type; a Null
    // column travels as a VarChar of length 1.
    const auto complete = tds::chooseFormat(names, kinds, rows, true);
    const std::vector<std::pair<tds::WireType, std::uint32_t>> expected = {
        {tds::WireType::IntN, 4},         {tds::WireType::IntN, 8},
        {tds::WireType::FloatN, 8},       {tds::WireType::VarChar, 3},
        {tds::WireType::LongChar, 16384}, {tds::WireType::DateTimeN, 8},
        {tds::WireType::VarChar, 1}};
    ASSERT_EQ(complete.size(), expected.size());
    for (std::size_t c = 0; c < expected.size(); ++c) {
        EXPECT_EQ(complete[c].type, expected[c].first) << names[c];
        EXPECT_EQ(complete[c].maxLength, expected[c].second) << names[c];
    }
    const auto partial = tds::chooseFormat(names, kinds, rows, false);
    EXPECT_EQ(partial[3].maxLength, 255u) << "a result not yet whole gets the whole short range";
}

TEST(TdsRowFormat, WritesValuesAsTheClientReadsThem) {
    const std::vector<std::string> names = {"i", "s", "at", "none"};
    const std::vector<sim::SimValue::Kind> kinds = {
        sim::SimValue::Kind::Integer, sim::SimValue::Kind::Text, sim::SimValue::Kind::DateTime,
        sim::SimValue::Kind::Text};
    tds::Rows rows;
    // The first row traces small values: one day after the base date plus one second, which is 300
    // ticks of 1/300 s, travel as "1d300t", and the column with no value comes back as NULL.
    rows.push_back({integer(-7), text(""), dateTime("1900-01-02 00:00:01.000"), {}});
    rows.push_back({integer(2147483647), text("héllo"), dateTime("2024-03-05 13:14:15.500"), {}});
    const auto format = tds::chooseFormat(names, kinds, rows, true);
    // One writer holds the format and then both rows, the order in which parseReply expects them.
    tds::ByteWriter out;
    tds::writeRowFormat(out, format);
    for (const auto& row : rows)
        tds::writeRow(out, format, row);
    const tdstest::Reply reply = parseReply(out.bytes());
    // parseReply keeps one name list per format it meets, so a single format gives a single entry.
    ASSERT_EQ(reply.columns.size(), 1u);
    EXPECT_EQ(reply.columns[0], names);
    ASSERT_EQ(reply.rows.size(), 2u);
    EXPECT_EQ(reply.rows[0], (std::vector<std::string>{"-7", " ", "1d300t", "NULL"}))
        << "an empty string travels as one blank";
    // 2024-03-05 is day 45354 after 1900-01-01; 13:14:15.5 is 14296650 ticks of 1/300 s.
    EXPECT_EQ(reply.rows[1],
              (std::vector<std::string>{"2147483647", "héllo", "45354d14296650t", "NULL"}));
}

TEST(TdsRowFormat, AValueTooLargeForItsColumnIsTheServersError) {
    tds::Rows rows;
    rows.push_back({integer(1)});
    // The format is chosen from a row holding only 1, with the result not marked whole; writing 1
    // << 40 into it raises server error 247 instead of widening the column.
    const auto format = tds::chooseFormat({"n"}, {sim::SimValue::Kind::Integer}, rows, false);
    tds::ByteWriter out;
    try {
        tds::writeRow(out, format, {integer(std::int64_t(1) << 40)});
        FAIL() << "no error";
    } catch (const sim::SimError& error) {
        EXPECT_EQ(error.message().number, 247);
    }
}

// A numeric(p,s) value travels as the sign and the big-endian magnitude of
// value * 10^s, in the width FreeTDS expects for p; a double just below
// 99.99 still goes as 9999.
TEST(TdsRowFormat, ANumericColumnCarriesItsScaledInteger) {
    // The expected text is the sign then the magnitude in hex: 99.99 at scale 2 is 9999 = 0x270f,
    // -3.1 is 310 = 0x136, 7 is 700 = 0x2bc, and -0.001 rounds to 0, which travels with a plus
    // sign; precision 10 takes 5 bytes, precision 5 takes 3 and precision 38 takes 16.
    const struct {
        int precision;
        int scale;
        sim::SimValue value;
        const char* travels;
    } cases[] = {
        {10, 2, real(99.99), "+000000270f"},
        {10, 2, real(-3.1), "-0000000136"},
        {10, 2, integer(7), "+00000002bc"},
        {5, 2, real(-0.001), "+000000"},
        {10, 2, {}, "NULL"},
        {38, 0, integer(INT64_MAX), "+00000000000000007fffffffffffffff"},
        {38, 0, integer(INT64_MIN), "-00000000000000008000000000000000"},
        {38, 0, real(1e20), "+00000000000000056bc75e2d63100000"},
        {38, 10, real(123.5), "+00000000000000000000011f8bbc7e00"},
    };
    for (const auto& c : cases) {
        tds::Rows rows;
        rows.push_back({c.value});
        // The last argument gives each column's precision and scale; with it a Real column becomes
        // NumN, where without it the earlier test shows FloatN.
        const auto format = tds::chooseFormat({"n"}, {sim::SimValue::Kind::Real}, rows, true,
                                              {{c.precision, c.scale}});
        ASSERT_EQ(format[0].type, tds::WireType::NumN);
        EXPECT_EQ(format[0].precision, c.precision);
        EXPECT_EQ(format[0].scale, c.scale);
        tds::ByteWriter out;
        tds::writeRowFormat(out, format);
        tds::writeRow(out, format, rows[0]);
        const tdstest::Reply reply = parseReply(out.bytes());
        ASSERT_EQ(reply.rows.size(), 1u);
        EXPECT_EQ(reply.rows[0][0], c.travels) << c.precision << "," << c.scale;
    }
}

TEST(TdsRowFormat, ANumericWithMoreDigitsThanItsPrecisionIsTheServersError) {
    tds::Rows rows;
    // 1234.5 at scale 2 is 123450, six digits against the five that precision 5 allows, so writing
    // it fails with 247.
    rows.push_back({real(1234.5)});
    const auto format = tds::chooseFormat({"n"}, {sim::SimValue::Kind::Real}, rows, true, {{5, 2}});
    tds::ByteWriter out;
    try {
        tds::writeRow(out, format, rows[0]);
        FAIL() << "no error";
    } catch (const sim::SimError& error) {
        EXPECT_EQ(error.message().number, 247);
    }
}

namespace {

// Runs a batch on a private session through a BatchReply and reads back the tokens.
tdstest::Reply replyTo(
    const std::string& batch, std::function<bool()> attention = [] { return false; }) {
    // Each call opens its own in-memory session as sa, so no test sees the tables another made.
    auto session = sim::SimSession::open("sim::memory:", "sa", "");
    SentPackets sent;
    tds::BatchReply reply(sent.reply, *session, std::move(attention));
    // run reports into reply while it executes the batch, and its result is handed to finish to
    // end the reply.
    reply.finish(session->run(batch, reply));
    // EXPECT rather than ASSERT, so the function still returns the parsed tokens.
    EXPECT_EQ(sent.packets.back()[1], 1) << "the reply ends with its last packet";
    return parseReply(sent.tokens());
}

} // namespace

// Statements with neither messages nor a result, one after another: each has its own DONE.
TEST(TdsBatchReply, EveryQuietStatementEndsInItsOwnDone) {
    const tdstest::Reply reply =
        replyTo("create table tempdb..quiet (a int)\ninsert into tempdb..quiet values (1)\n"
                "insert into tempdb..quiet select a + 1 from tempdb..quiet\n"
                "update tempdb..quiet set a = a * 10\ndrop table tempdb..quiet");
    // DONE status 0x01 means more follows and 0x10 that the count is valid; create and drop carry
    // no count, the insert-select copies the one existing row, and the update then touches both
    // rows.
    EXPECT_EQ(reply.doneStatuses, (std::vector<std::uint16_t>{0x01, 0x11, 0x11, 0x11, 0x00}));
    EXPECT_EQ(reply.doneCounts, (std::vector<std::int32_t>{0, 1, 1, 2, 0}));
}

// Every use says so; the client hears of a new database only when it changes.
TEST(TdsBatchReply, AUseIsAnsweredWithItsMessageAndAChangedDatabaseWithItsName) {
    const tdstest::Reply reply = replyTo("use tempdb\nuse tempdb\nselect 1 as a\nuse master");
    // The second use of tempdb changes nothing, so it gets its message but no database token; the
    // select's DONE alone has a count, and the last use's DONE is final.
    EXPECT_EQ(reply.messageNumbers, (std::vector<int>{5701, 5701, 5701}));
    EXPECT_EQ(reply.messages.front(), "Changed database context to 'tempdb'.");
    EXPECT_EQ(reply.databases, (std::vector<std::string>{"tempdb", "master"}));
    EXPECT_EQ(reply.doneStatuses, (std::vector<std::uint16_t>{0x01, 0x01, 0x11, 0x00}));
}

TEST(TdsBatchReply, EachStatementEndsInADoneAndOnlyTheLastIsFinal) {
    const tdstest::Reply reply =
        replyTo("select 1 as a\nprint 'hello'\nselect 'x' as b, null as c");
    // The print has no count, and the final DONE keeps the count bit but drops the more bit.
    EXPECT_EQ(reply.doneStatuses, (std::vector<std::uint16_t>{0x11, 0x01, 0x10}));
    EXPECT_EQ(reply.messages, std::vector<std::string>{"hello"});
    EXPECT_EQ(reply.columns, (std::vector<std::vector<std::string>>{{"a"}, {"b", "c"}}));
    EXPECT_EQ(reply.rows, (std::vector<std::vector<std::string>>{{"1"}, {"x", "NULL"}}));
}

// The shape of a conversion and of a declared column reaches the wire; a
// computed column beside them stays a float. A stored value is rounded to
// its column's scale, and one with too many digits is refused.
TEST(TdsBatchReply, NumericColumnsOfTheEngineTravelAsNumeric) {
    // 3.14159 at scale 2 is 314 = 0x13a; 0.125 is stored rounded to 0.13, that is 13 = 0x0d, so
    // price * 2 gives 0.26; 123456789.5 needs 11 digits at scale 2, more than 10, hence the single
    // 247.
    const tdstest::Reply reply =
        replyTo("create table tempdb..prices (id int, price numeric(10,2) null)\n"
                "insert into tempdb..prices values (1, 99.99)\n"
                "insert into tempdb..prices values (2, 0.125)\n"
                "select convert(numeric(10,2), 3.14159) as pi, price, price * 2 as twice "
                "from tempdb..prices order by id\n"
                "insert into tempdb..prices values (3, 123456789.5)");
    EXPECT_EQ(reply.rows,
              (std::vector<std::vector<std::string>>{{"+000000013a", "+000000270f", "199.98"},
                                                     {"+000000013a", "+000000000d", "0.26"}}));
    EXPECT_EQ(reply.messageNumbers, std::vector<int>{247});
}

TEST(TdsBatchReply, AnErrorIsAMessageAndAnErrorDone) {
    const tdstest::Reply reply = replyTo("select 1 as a\nselect * from no_such_table");
    // The failing select ends with the error bit 0x02, without count or more bit, and its message
    // reaches the client with a number and an SQLSTATE.
    EXPECT_EQ(reply.doneStatuses, (std::vector<std::uint16_t>{0x11, 0x02}));
    EXPECT_EQ(reply.messageNumbers, std::vector<int>{208});
    EXPECT_EQ(reply.sqlStates, std::vector<std::string>{"42S02"});
}

TEST(TdsBatchReply, AProcedureEndsWithItsStatus) {
    // Statements inside the procedure end in 0x11; the procedure's own end is the last DONE, with
    // status 0.
    const tdstest::Reply reply = replyTo("exec sp_configure 'deadlock pipe active'");
    ASSERT_GE(reply.doneStatuses.size(), 2u);
    EXPECT_EQ(reply.doneStatuses[reply.doneStatuses.size() - 2], 0x11) << "DONEINPROC";
    EXPECT_EQ(reply.doneStatuses.back(), 0x00) << "DONEPROC, the reply's last";
}

TEST(TdsBatchReply, AnAttentionEndsTheReplyWithItsAcknowledgement) {
    // The attention callback answers true each time it is asked, so the reply stops early with
    // status 0x20, the acknowledgement, and fewer than 1000 rows.
    const tdstest::Reply reply =
        replyTo("select a.ColumnName from master..monTableColumns a, master..monTableColumns b",
                [] { return true; });
    ASSERT_FALSE(reply.doneStatuses.empty());
    EXPECT_EQ(reply.doneStatuses.back(), 0x20);
    EXPECT_LT(reply.rows.size(), 1000u);
}
