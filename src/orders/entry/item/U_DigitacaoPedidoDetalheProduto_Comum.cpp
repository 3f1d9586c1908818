/*
 * Gives the item dialog's code null-tolerant access to the order, the item row and the database.
 * Reads of the order and of the item meet in CampoDe, so a missing list, a closed query or an
 * unknown column ends as Null rather than an error, and Numero then turns Null into 0. Look-ups
 * bind their values through Parametros and run on the shared connection of DataBase(). Empresa and
 * Parametro try the order list's open queries first and fall back to the order or to a SELECT.
 */
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"

#include "framework/global/DataBaseAccess.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Dialogs.h"

namespace velta::orders::item {

namespace {

// An empty variant is bound as Null, so a value that was never assigned still gives its parameter
// a defined value.
db::Params Parametros(Valores valores) {
    db::Params p;
    for (const auto& [nome, valor] : valores)
        p.CreateParam(nome).SetValue(valor.IsEmpty() ? rtl::Variant::Null() : valor);
    return p;
}

// Checks Active first because a closed query has no row to read; callers turn nullptr into Null or
// skip the write.
db::Field* CampoDe(db::Query* q, const char* coluna) {
    if (!q || !q->Active())
        return nullptr;
    return q->FindField(coluna);
}

}  // namespace

db::Query* Pedido() {
    return F_DigitacaoPedido ? &F_DigitacaoPedido->MainTable : nullptr;
}

rtl::Variant CampoPedido(const char* coluna) {
    db::Field* f = CampoDe(Pedido(), coluna);
    return f ? f->Value() : rtl::Variant::Null();
}

double NumeroPedido(const char* coluna) {
    return Numero(CampoPedido(coluna));
}

std::string TextoPedido(const char* coluna) {
    return rtl::VarToStr(CampoPedido(coluna));
}

rtl::Variant CampoItem(TF_DigitacaoPedidoDetalheProduto& dialogo, const char* coluna) {
    db::Field* f = CampoDe(dialogo.MainTable, coluna);
    return f ? f->Value() : rtl::Variant::Null();
}

double NumeroItem(TF_DigitacaoPedidoDetalheProduto& dialogo, const char* coluna) {
    return Numero(CampoItem(dialogo, coluna));
}

std::string TextoItem(TF_DigitacaoPedidoDetalheProduto& dialogo, const char* coluna) {
    return rtl::VarToStr(CampoItem(dialogo, coluna));
}

void GravaItem(TF_DigitacaoPedidoDetalheProduto& dialogo, const char* coluna,
               const rtl::Variant& valor) {
    if (db::Field* f = CampoDe(dialogo.MainTable, coluna))
        f->SetValue(valor);
}

// Null stands both for no row and for a Null in the first column; use Existe or Linha where that
// difference matters.
rtl::Variant Valor(const std::string& sql, Valores valores) {
    db::Statement st = velta::framework::DataBase().Prepare(sql);
    st.Bind(Parametros(valores));
    rtl::Variant v = st.Step() ? st.Value(0) : rtl::Variant::Null();
    st.Reset();
    return v;
}

std::vector<rtl::Variant> Linha(const std::string& sql, Valores valores) {
    db::Statement st = velta::framework::DataBase().Prepare(sql);
    st.Bind(Parametros(valores));
    std::vector<rtl::Variant> linha;
    if (st.Step())
        for (int i = 0; i < st.ColumnCount(); ++i)
            linha.push_back(st.Value(i));
    st.Reset();
    return linha;
}

// Linha adds an element for a Null column too, so a row holding only Null still counts as found.
bool Existe(const std::string& sql, Valores valores) {
    return !Linha(sql, valores).empty();
}

rtl::Variant Empresa() {
    if (F_DigitacaoPedido && F_DigitacaoPedido->Q_Empresa.Active() &&
        !F_DigitacaoPedido->Q_Empresa.IsEmpty())
        return F_DigitacaoPedido->Q_Empresa.FieldByName("CODIGO_EMPRESA").Value();
    return CampoPedido("CODIGO_EMPRESA");
}

// A list that is open but lacks the column also falls through to the SELECT. The column name goes
// into the text because a bind variable can carry only a value.
rtl::Variant Parametro(const char* coluna) {
    if (F_DigitacaoPedido && F_DigitacaoPedido->Q_Parametros.Active() &&
        !F_DigitacaoPedido->Q_Parametros.IsEmpty()) {
        if (db::Field* f = F_DigitacaoPedido->Q_Parametros.FindField(coluna))
            return f->Value();
    }
    try {
        return Valor(std::string("SELECT ") + coluna +
                         " FROM VELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA",
                     {{"EMPRESA", Empresa()}});
    } catch (const std::exception&) {
        return rtl::Variant::Null();  // a parameter this installation does not have
    }
}

// Null, empty and unconvertible values all become 0, so a result of 0 does not prove that a number
// was stored.
double Numero(const rtl::Variant& v) {
    if (v.IsNullOrEmpty())
        return 0;
    try {
        return v.AsFloat();
    } catch (const std::exception&) {
        return 0;
    }
}

void Aviso(const std::string& texto) {
    ui::MessageBox(texto, ".:: Advertência ::.", ui::MB_OK | ui::MB_ICONWARNING);
}

void Erro(const std::string& texto) {
    ui::MessageBox(texto, ".:: Advertência ::.", ui::MB_OK | ui::MB_ICONERROR);
}

void Informacao(const std::string& texto) {
    ui::MessageBox(texto, ".:: Informação ::.", ui::MB_OK | ui::MB_ICONINFORMATION);
}

}  // namespace velta::orders::item
