#pragma once

// What the tests of the notification and document windows share: a report
// service that keeps what reports send to the printer, a document-model row,
// and the rows of a select as text.

#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/ReportService.h"
#include "support/report/ServicoDeRelatorio.h"

namespace velta::testdocs {

// Keeps the documents printed; the print dialog is always confirmed.
class RecordingReportService : public test::ServicoDeRelatorio {
public:
    explicit RecordingReportService(std::vector<report::Document>& printed) : printed_(printed) {}
    bool PrintDialog(report::Report&) override { return true; }
    void Print(const report::Document& d, const report::SpoolTarget&) override {
        printed_.push_back(d);
    }

private:
    std::vector<report::Document>& printed_;
};

// A row of VELTA.MODELO_DOCUMENTO.
inline void InsertModel(db::Database& db, int id, const std::string& descricao,
                        const std::string& tipo, const std::string& bytes,
                        const std::string& arquivo, int pasta) {
    db::Params p;
    p.CreateParam("ID").SetAsInteger(id);
    p.CreateParam("DESCRICAO").SetAsString(descricao);
    p.CreateParam("TIPO").SetAsString(tipo);
    p.CreateParam("MODELO").SetAsBlob(bytes);
    p.CreateParam("ARQUIVO").SetAsString(arquivo);
    p.CreateParam("PASTA").SetAsInteger(pasta);
    db.ExecSQL(
        "insert into velta.modelo_documento values (:ID, :DESCRICAO, :TIPO, :MODELO, :ARQUIVO, "
        ":PASTA)",
        p);
}

// The rows of a select as "a|b|c", Null as "-".
inline std::vector<std::string> RowsOf(db::Database& db, const std::string& sql) {
    db::Statement st = db.Prepare(sql);
    st.Bind({});
    std::vector<std::string> rows;
    while (st.Step()) {
        std::string row;
        for (int i = 0; i < st.ColumnCount(); ++i)
            row += (i ? "|" : "") + (st.IsNull(i) ? std::string("-") : rtl::VarToStr(st.Value(i)));
        rows.push_back(row);
    }
    return rows;
}

}  // namespace velta::testdocs
