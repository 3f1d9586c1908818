#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/MemTable.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/TextElements.h"
#include "platform/report/dataset/DBPipeline.h"

using namespace velta;
using report::BandKind;
using Texts = std::vector<std::string>;

TEST(DBPipeline, AReportWalksTheDatasetOfItsDataSource) {
    db::MemTable table("Q_Notas");
    table.AddFieldDef("NOTA", db::FieldType::Integer);
    table.AddFieldDef("VALOR", db::FieldType::Float);
    table.CreateDataSet();
    for (auto [note, value] : {std::pair{10, 1500.5}, {11, 20.0}}) {
        table.Append();
        table.FieldByName("NOTA").SetAsInteger(note);
        table.FieldByName("VALOR").SetAsFloat(value);
        table.Post();
    }
    table.FieldByName("VALOR").SetDisplayFormat("#,##0.00");
    table.FieldByName("VALOR").SetDisplayLabel("Valor da nota");
    db::DataSource source(&table, "DS_Notas");

    report::DBPipeline pipeline("ppNotas", source);
    report::Report r("Notas");
    r.BindPipeline(pipeline);
    r.DataPipeline = "ppNotas";
    report::Band& detail = r.AddBand(BandKind::Detail, "Detalhe", 5);
    detail.Add<report::DBText>("dbNota").DataField = "nota";    // names ignore case
    detail.Add<report::DBText>("dbValor").DataField = "VALOR";  // the field's display format
    auto& total = r.AddBand(BandKind::Summary, "Resumo", 5).Add<report::Variable>("varTotal");
    total.DataField = "VALOR";
    total.DisplayFormat = "0.00";

    EXPECT_EQ(r.Generate().Texts(0), (Texts{"10", "1.500,50", "11", "20,00", "1520,50"}));
    EXPECT_EQ(pipeline.Fields().at(1).displayLabel, "Valor da nota");
    EXPECT_EQ(pipeline.Fields().at(1).type, report::FieldType::Float);

    detail.Add<report::DBText>("dbCliente").DataField = "CLIENTE";
    try {
        r.Generate();
        FAIL() << "no error";
    } catch (const report::EReportError& e) {
        EXPECT_NE(std::string(e.what()).find(
                      "element 'dbCliente': pipeline 'ppNotas' has no field 'CLIENTE'"),
                  std::string::npos)
            << e.what();
    }
}

TEST(DBPipeline, AClosedDatasetIsOpenedAndASourceWithoutOneIsAnError) {
    db::MemTable table("Q_Vazia");
    table.AddFieldDef("NOME", db::FieldType::String, 10);
    report::DBPipeline direct("ppVazia", table);
    direct.Open();
    EXPECT_TRUE(table.Active());
    direct.First();
    EXPECT_TRUE(direct.Eof());

    db::DataSource empty(nullptr, "DS_Nada");
    report::DBPipeline unbound("ppNada", empty);
    EXPECT_THROW(unbound.Open(), report::EPrintError);
}
