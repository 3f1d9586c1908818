/*
 * Runs a block's statements through the server session and gives the results back in the form the
 * block runner expects. Run turns the slots into bound values, executes the statement, then passes
 * the rows to the sink or fills the RETURNING values. Enter and Leave bracket a block: the
 * session's answer on entry is kept in own_ and handed back on leaving.
 */
#include "platform/db/engine/pg/PgBlock.h"

#include <cctype>

#include "platform/db/engine/pg/PgSession.h"
#include "platform/db/engine/pg/PgValues.h"
#include "platform/rtl/Exceptions.h"

namespace velta::db::engine::pg {

namespace {

using dialect::StatementKind;

// One row of a server result.
class ServerRow : public dialect::BlockRow {
public:
    // Holds a reference to the result, so a row must not be kept beyond the sink's call.
    ServerRow(const Result& result, int row) : r_(result), row_(row) {}
    int Count() const override { return r_.Columns(); }
    std::string Name(int c) const override {
        std::string name = r_.Name(c);
        // The server folds unquoted names to lower case; the block gets them in upper case.
        for (char& ch : name)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return name;
    }
    rtl::Variant Value(int c) const override {
        if (r_.IsNull(row_, c))
            return rtl::Variant::Null();
        return FromServer(r_.Text(row_, c), r_.Type(c), KindOf(r_.Type(c)));
    }

private:
    const Result& r_;
    int row_;
};

}  // namespace

Database& BlockOnServer::Owner() {
    return session_.Owner();
}

std::int64_t BlockOnServer::Run(const dialect::Translation& tr, SlotSource values, RowSink onRow,
                                std::vector<rtl::Variant>* returning) {
    // The end of a transaction goes to the session's own method and not out as a statement; no
    // slot is read for it.
    if (tr.kind == StatementKind::Commit || tr.kind == StatementKind::Rollback) {
        EndInside(tr.kind == StatementKind::Commit);
        return 0;
    }
    std::vector<BoundValue> bound;
    bound.reserve(tr.slots.size());
    for (std::size_t i = 0; i < tr.slots.size(); ++i) {
        const SlotValue v = values(tr.slots[i], i);
        // Stops before anything is sent when a slot has no value at all.
        if (!v.value)
            throw rtl::EDatabaseError("No value for parameter '" + tr.slots[i].name + "'");
        bound.push_back(ToServer(*v.value, v.type, tr.slots[i], session_.Nls()));
    }
    const Result r = session_.Run(tr, bound);
    if (onRow && tr.kind == StatementKind::Query) {
        for (int row = 0; row < r.Rows(); ++row) {
            if (!onRow(ServerRow(r, row)))
                break;
        }
    }
    if (returning && !tr.returningInto.empty()) {
        returning->assign(tr.returningInto.size(), rtl::Variant::Null());  // no row: Nulls
        if (r.Rows() > 0) {
            const ServerRow first(r, 0);
            // The shorter of the two counts limits the copy: with three targets and two columns,
            // the third target stays Null.
            for (int c = 0; c < first.Count() && c < static_cast<int>(returning->size()); ++c)
                (*returning)[static_cast<std::size_t>(c)] = first.Value(c);
        }
    }
    return tr.kind == StatementKind::Dml ? r.Affected() : 0;
}

void BlockOnServer::EndInside(bool commit) {
    session_.EndInside(commit);
}

void BlockOnServer::Enter() {
    own_ = session_.EnterBlock();
}

void BlockOnServer::Leave(bool keep) {
    session_.LeaveBlock(own_, keep);
}

}  // namespace velta::db::engine::pg
