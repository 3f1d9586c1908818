/*
 * Moves the digits of a slip's barcode into the columns of a payment row, following a layout
 * stored per barcode type and kind, and lets those columns be edited in a grid. LeLeiauteBoleto
 * reads the layout and DivideCodigoBoleto cuts the code by it. For the grid, LeCamposGradeBoleto
 * lists the columns, MontaGradeBoleto fills a memory table from the row and GravaGradeBoleto
 * writes the edited texts back. The payment row is only changed in its fields; posting it is left
 * to the caller.
 */
#include "payables/LeiauteBoleto.h"

#include <algorithm>
#include <utility>

#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/MemTable.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"

namespace velta::payables {

namespace {

db::Statement Prepara(db::Database& db, std::string_view sql, double tipoCodBar, int tipo) {
    db::Params p;
    p.CreateParam("id_tipo_codbar").SetValue(rtl::Variant(tipoCodBar));
    p.CreateParam("tipo").SetValue(rtl::Variant(tipo));
    db::Statement st = db.Prepare(sql);
    st.Bind(p);
    return st;
}

std::string Texto(const rtl::Variant& v) {
    return v.IsNullOrEmpty() ? std::string() : v.AsString();
}

bool Numerica(const db::Field& f) {
    return f.DataType() == db::FieldType::Float || f.DataType() == db::FieldType::Integer;
}

// A piece of digits in cents as the amount it stands for.
double ValorEmCentavos(const std::string& pedaco) {
    const std::string t = rtl::Trim(pedaco);
    if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos)
        return rtl::StrToFloat(t);  // the conversion error of a piece that is no number
    // The last two digits are the cents: "0000012345" gives 123.45. A run of digits too long for
    // 64 bits makes stoll throw, and DivideCodigoBoleto then restores the row.
    return rtl::Currency::FromCents(std::stoll(t)).ToDouble();
}

bool EmEdicao(const db::Dataset& d) {
    return d.State() == db::DatasetState::Edit || d.State() == db::DatasetState::Insert;
}

void GravaCampoGrade(db::MemTable& grade, db::Dataset& linha) {
    const std::string nome = grade.FieldByName("NOME_CAMPO").AsString();
    // A grid line without a column name has nowhere to go and is skipped. The value is set as text
    // even for a numeric column, so the field does the conversion.
    if (!rtl::Trim(nome).empty())
        linha.FieldByName(nome).SetAsString(grade.FieldByName("VALOR_CAMPO").AsString());
}

}  // namespace

LeiauteBoleto LeLeiauteBoleto(db::Database& db, double tipoCodBar, int tipo) {
    db::Statement st = Prepara(db,
                               "SELECT /*PRG #6018 */ NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO"
                               " FROM VELTA_FIN.V_CONFIG_BOLETO WHERE ID_TIPO_CODBAR ="
                               " :id_tipo_codbar AND TIPO = :tipo ORDER BY ORDEM",
                               tipoCodBar, tipo);
    LeiauteBoleto l;
    while (st.Step()) {
        CampoLeiauteBoleto c{Texto(st.Value(0)), Texto(st.Value(1)),
                             static_cast<int>(st.Value(2).IsNullOrEmpty() ? 0 : st.AsDouble(2)),
                             static_cast<int>(st.Value(3).IsNullOrEmpty() ? 0 : st.AsDouble(3))};
        // Positions count from 1, so a field at 5 with 10 characters ends at 5 + 10 - 1 = 14. The
        // highest end is the shortest code this layout accepts.
        l.posicaoMaxima = std::max(l.posicaoMaxima, c.posicao + c.tamanho - 1);
        l.campos.push_back(std::move(c));
    }
    return l;
}

void DivideCodigoBoleto(const LeiauteBoleto& leiaute, std::string_view codigo, db::Dataset& linha) {
    // A type without a layout leaves the row untouched, whatever the length of the code.
    if (leiaute.campos.empty())
        return;
    const std::size_t comprimento = rtl::Utf8Length(codigo);
    if (comprimento < static_cast<std::size_t>(leiaute.posicaoMaxima))
        throw ERecusaLeiauteBoleto(
            "Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a "
            "parametrização desse banco!\nExistem campos parametrizados que vão até a posição " +
            std::to_string(leiaute.posicaoMaxima) +
            " e o código de barras informado possui "
            "apenas " +
            std::to_string(comprimento) + " posições.");
    // Every column is found before any is changed; a piece that fails puts
    // the row back as it was.
    std::vector<std::pair<db::Field*, rtl::Variant>> antes;
    // A column may be listed more than once, one entry per piece. Since nothing has changed yet,
    // its repeated entries save the same old value, and restoring them twice does no harm.
    for (const CampoLeiauteBoleto& c : leiaute.campos) {
        db::Field& f = linha.FieldByName(c.nome);
        antes.emplace_back(&f, f.Value());
    }
    try {
        // All columns are cleared before the first piece is set, so that a Null field in the next
        // loop means its first piece. Without this, the pieces would be appended to the values of
        // the previous code.
        for (auto& [f, valor] : antes)
            f->Clear();
        for (const CampoLeiauteBoleto& c : leiaute.campos) {
            db::Field& f = linha.FieldByName(c.nome);
            const std::string pedaco = rtl::Copy(codigo, c.posicao, c.tamanho);
            if (f.IsNull()) {
                if (c.nome == "VALOR_DOCUMENTO")
                    f.SetAsFloat(ValorEmCentavos(pedaco));
                else
                    f.SetAsString(pedaco);
            } else if (f.DataType() == db::FieldType::Float) {
                // A later piece is joined as digits, not added: 12 followed by "34" gives 1234.
                // The "0.##" format keeps a whole number free of decimals that would end up in the
                // middle.
                f.SetAsString(rtl::FormatFloat("0.##", f.AsFloat()) + pedaco);
            } else {
                f.SetAsString(f.AsString() + pedaco);
            }
        }
    } catch (...) {
        for (auto& [f, valor] : antes)
            f->SetValue(valor);
        throw;
    }
}

// DISTINCT shows a column cut from several pieces once, as long as its pieces share one
// description. NVL lets type 0 select the layout rows that have no type, which LeLeiauteBoleto
// does not do. The order of the lines is not fixed.
std::vector<CampoGradeBoleto> LeCamposGradeBoleto(db::Database& db, double tipoCodBar, int tipo) {
    db::Statement st = Prepara(db,
                               "SELECT /*PRG #6018 */ DISTINCT DESCRICAO, NOME_CAMPO FROM"
                               " VELTA_FIN.V_CONFIG_BOLETO WHERE NVL(ID_TIPO_CODBAR, 0) ="
                               " :id_tipo_codbar AND TIPO = :tipo",
                               tipoCodBar, tipo);
    std::vector<CampoGradeBoleto> campos;
    while (st.Step())
        campos.push_back({Texto(st.Value(0)), Texto(st.Value(1))});
    return campos;
}

void MontaGradeBoleto(db::MemTable& grade, const std::vector<CampoGradeBoleto>& campos,
                      db::Dataset& linha) {
    // With no fields the grid stays closed, and GravaGradeBoleto takes a closed grid as nothing to
    // write.
    grade.Close();
    if (campos.empty())
        return;
    // The definitions outlive Close, so they are added only the first time the same grid is
    // filled.
    if (grade.FieldDefs().empty()) {
        grade.AddFieldDef("DESCRICAO_CAMPO", db::FieldType::String, 100);
        grade.AddFieldDef("VALOR_CAMPO", db::FieldType::String, 500);
        grade.AddFieldDef("NOME_CAMPO", db::FieldType::String, 30);
    }
    // The values first: a column the row lacks fails before the grid opens.
    std::vector<std::string> valores;
    for (const CampoGradeBoleto& c : campos) {
        db::Field& f = linha.FieldByName(c.nome);
        // A Null number is shown as "0" and an empty text as one space; 1500.50 is shown without
        // the trailing zero.
        if (Numerica(f))
            valores.push_back(f.IsNull() ? "0" : rtl::FormatFloat("0.##", f.AsFloat()));
        else
            valores.push_back(f.AsString().empty() ? " " : f.AsString());
    }
    grade.CreateDataSet();
    for (std::size_t i = 0; i < campos.size(); ++i) {
        grade.Append();
        grade.FieldByName("DESCRICAO_CAMPO").SetAsString(campos[i].descricao);
        grade.FieldByName("VALOR_CAMPO").SetAsString(valores[i]);
        grade.FieldByName("NOME_CAMPO").SetAsString(campos[i].nome);
        grade.Post();
    }
    grade.First();
}

void GravaGradeBoleto(db::MemTable& grade, db::Dataset& linha, bool todosCampos) {
    // Outside edit or insert the call does nothing and gives no error, so the caller must open the
    // row for editing first.
    if (!EmEdicao(linha) || !grade.Active() || grade.IsEmpty())
        return;
    // Writes only the line the grid stands on. The full pass below moves the grid's cursor and
    // leaves it at the end.
    if (!todosCampos) {
        GravaCampoGrade(grade, linha);
        return;
    }
    grade.First();
    while (!grade.Eof()) {
        GravaCampoGrade(grade, linha);
        grade.Next();
    }
}

}  // namespace velta::payables
