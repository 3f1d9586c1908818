// Cancelling a settlement (whole, or one receipt of a bank movement) and
// correcting the accounts of a settled title. Each cancellation is one piece
// of work: its own transaction, or in return mode a savepoint of the goods
// return's transaction, never committed here.

#include <initializer_list>
#include <utility>
#include <vector>

#include "framework/global/DataBaseAccess.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "receivables/liquidacao/LiquidacaoSql.h"
#include "receivables/liquidacao/U_Recebimento_Titulo.h"
#include "receivables/liquidacao/U_Recebimento_Titulo_Banco_Detalhe.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::liquidacao;
using velta::settlement::ETituloAlterado;

namespace {

// A key of the settlement row (0 when it has none).
double ChaveDaLinha(const db::Dataset& d, const char* campo) {
    const db::Field* f = d.FindField(campo);
    return f == nullptr || f->IsNull() ? 0 : f->AsFloat();
}

void Executa(const char* sql, std::initializer_list<std::pair<const char*, double>> valores) {
    db::Params p;
    for (const auto& [nome, valor] : valores)
        p.CreateParam(nome).SetAsFloat(valor);
    framework::Execute(sql, p);
}

void AtualizaTitulo(double titulo) {
    Executa("BEGIN VELTA_FIN.PKG_TITULO_RECEBER.ATUALIZA_BAIXA(:titulo); END;",
            {{"titulo", titulo}});
}

// The titles of a bank movement's receipts.
std::vector<double> TitulosDoMovimento(double movimento) {
    db::Query q;
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText(
        "SELECT /*PRG#4327*/ DISTINCT SEQUENCIAL_TITULO_RECEBER FROM VELTA_FIN.RECEBIMENTO_TITULO"
        " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento");
    q.ParamByName("movimento").SetAsFloat(movimento);
    q.Open();
    std::vector<double> titulos;
    for (q.First(); !q.Eof(); q.Next())
        titulos.push_back(q.Fields(0).AsFloat());
    return titulos;
}

// The settlement row the list shows (`sql`, FOR UPDATE, of the keys
// `chaves`), locked inside the cancelling transaction: when another
// workstation has cancelled it since, the cancellation is refused naming the
// title.
void TravaBaixa(const char* sql, std::initializer_list<std::pair<const char*, double>> chaves,
                double titulo) {
    db::Params p;
    for (const auto& [nome, valor] : chaves)
        p.CreateParam(nome).SetAsFloat(valor);
    if (framework::FirstRow(sql, p))
        return;
    db::Params t;
    t.CreateParam("titulo").SetAsFloat(titulo);
    const auto numero = framework::FirstRow(
        "SELECT /*PRG#4327*/ NUMERO_TITULO FROM VELTA_FIN.TITULO_RECEBER"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :titulo",
        t);
    throw ETituloAlterado(
        "A baixa do título " +
        (numero ? numero->Field("NUMERO_TITULO").AsString() : rtl::FloatToStr(titulo)) +
        " foi cancelada ou alterada em outra estação depois de mostrada nesta "
        "tela. Nada foi gravado: consulte as baixas novamente.");
}

}  // namespace

void TF_Recebimento_Titulo::Cancelamento(const std::function<void()>& trabalho) {
    db::Database& banco = framework::DataBase();
    try {
        db::Database::Savepoint unidade(banco);
        trabalho();
        unidade.Keep();
    } catch (const ETituloAlterado& e) {
        MessageBox(e.Message(), ".:: Atenção ::.", MB_OK | MB_ICONWARNING);
    }
}

void TF_Recebimento_Titulo::b_cancelarClick(Component*) {
    const TipoLinha tipo = TipoBaixaCorrente();
    if (tipo == TipoLinha::Nenhum || permite_cancelar != 1)
        return;
    if (MessageBox("Deseja Realmente Cancelar a Baixa ?", ".:: Confirmação ::.",
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const double fatura = ChaveDaLinha(Q_Baixa, "SEQUENCIAL_RECEBIMENTO_FATURA");
    const double titulo = ChaveDaLinha(Q_Baixa, "TITULO");
    const double movimento = ChaveDaLinha(Q_Baixa, "MOVIMENTO_BANCARIO");
    const double cheque = ChaveDaLinha(Q_Baixa, "CHEQUE_PRE");
    Cancelamento([&] {
        switch (tipo) {
            case TipoLinha::Fatura:
                TravaBaixa(
                    "SELECT ID_RECEBIMENTO_FATURA FROM VELTA_FIN.RECEBIMENTO_FATURA"
                    " WHERE ID_RECEBIMENTO_FATURA = :chave FOR UPDATE",
                    {{"chave", fatura}}, titulo);
                Executa(
                    "BEGIN\n"
                    "  DELETE FROM VELTA_FIN.RECEBIMENTO_FATURA"
                    "   WHERE ID_RECEBIMENTO_FATURA = :fatura;\n"
                    "  VELTA_FIN.PKG_TITULO_RECEBER.ATUALIZA_BAIXA(:titulo);\n"
                    "END;",
                    {{"fatura", fatura}, {"titulo", titulo}});
                break;
            case TipoLinha::Movimento: {
                TravaBaixa(
                    "SELECT SEQUENCIAL_MOVIMENTO_BANCARIO FROM VELTA_FIN.MOVIMENTO_BANCARIO"
                    " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :chave FOR UPDATE",
                    {{"chave", movimento}}, titulo);
                const std::vector<double> titulos = TitulosDoMovimento(movimento);
                Executa(
                    "BEGIN\n"
                    "  DELETE FROM VELTA_FIN.RECEBIMENTO_TITULO"
                    "   WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento;\n"
                    "  DELETE FROM VELTA_FIN.MOVIMENTO_BANCARIO"
                    "   WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento;\n"
                    "END;",
                    {{"movimento", movimento}});
                for (double t : titulos)
                    AtualizaTitulo(t);
                break;
            }
            case TipoLinha::Cheque:
                TravaBaixa(
                    "SELECT ID_CHEQUE_PRE FROM VELTA_FIN.CHEQUE_PRE"
                    " WHERE ID_CHEQUE_PRE = :chave FOR UPDATE",
                    {{"chave", cheque}}, titulo);
                Executa(
                    "BEGIN\n"
                    "  velta_fin.pkg_cheque_pre.excluir(:sequencial_cheque_pre);\n"
                    "END;",
                    {{"sequencial_cheque_pre", cheque}});
                break;
            case TipoLinha::Conversao:
                TravaBaixa(
                    "SELECT SEQUENCIAL_CONVERSAO FROM VELTA_FIN.CONVERSAO_TITULO_RECEBER"
                    " WHERE SEQUENCIAL_CONVERSAO = :chave FOR UPDATE",
                    {{"chave", fatura}}, titulo);
                Executa(
                    "BEGIN\n"
                    "  VELTA_FIN.PKG_TITULO_RECEBER.EXCLUI_BAIXA_CONVERSAO(:conversao);\n"
                    "  DELETE FROM VELTA_FIN.ITEM_CONVERSAO_RECEBER"
                    "   WHERE SEQUENCIAL_CONVERSAO = :conversao;\n"
                    "  DELETE FROM VELTA_FIN.CONVERSAO_TITULO_RECEBER"
                    "   WHERE SEQUENCIAL_CONVERSAO = :conversao;\n"
                    "END;",
                    {{"conversao", fatura}});
                break;
            case TipoLinha::Nenhum:
                break;
        }
    });
    Reativa_Sql();
    AbreBaixas();
}

void TF_Recebimento_Titulo::SpeedButton2Click(Component*) {
    if (TipoBaixaCorrente() != TipoLinha::Movimento || permite_cancelar != 1 ||
        DS_Detalhe.DataSet() != &Q_Recebimento || Q_Recebimento.IsEmpty())
        return;
    const double movimento = ChaveDaLinha(Q_Baixa, "MOVIMENTO_BANCARIO");
    const double titulo = ChaveDaLinha(Q_Recebimento, "SEQUENCIAL_TITULO_RECEBER");
    Cancelamento([&] {
        TravaBaixa(
            "SELECT SEQUENCIAL_RECEBIMENTO_TITULO FROM VELTA_FIN.RECEBIMENTO_TITULO"
            " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento"
            "   AND SEQUENCIAL_TITULO_RECEBER = :titulo FOR UPDATE",
            {{"movimento", movimento}, {"titulo", titulo}}, titulo);
        Executa(
            "BEGIN\n"
            "  DELETE FROM VELTA_FIN.RECEBIMENTO_TITULO"
            "   WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento"
            "     AND SEQUENCIAL_TITULO_RECEBER = :titulo;\n"
            "  VELTA_FIN.PKG_TITULO_RECEBER.ATUALIZA_BAIXA(:titulo);\n"
            "END;",
            {{"movimento", movimento}, {"titulo", titulo}});
        Q_Soma_Liquido.Close();
        Q_Soma_Liquido.ParamByName("movimento_bancario").SetAsFloat(movimento);
        Q_Soma_Liquido.Open();
        const double restantes = ChaveDaLinha(Q_Soma_Liquido, "CONTADOR");
        // The movement keeps the exact sum of what is left on it.
        const rtl::Currency soma = rtl::CurrencyOf(Q_Soma_Liquido.FieldByName("VALOR").Value());
        Q_Soma_Liquido.Close();
        if (restantes <= 0)
            Executa(
                "DELETE FROM VELTA_FIN.MOVIMENTO_BANCARIO"
                " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento",
                {{"movimento", movimento}});
        else
            Executa(
                "UPDATE VELTA_FIN.MOVIMENTO_BANCARIO SET VALOR = :valor"
                " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento",
                {{"valor", soma.ToDouble()}, {"movimento", movimento}});
    });
    AbreBaixas();
    Q_Baixa.Locate("MOVIMENTO_BANCARIO", rtl::Variant(movimento));
    Reativa_Sql();
}

void TF_Recebimento_Titulo::b_modificaClick(Component*) {
    const TipoLinha tipo = TipoBaixaCorrente();
    db::Dataset* detalhe = DS_Detalhe.DataSet();
    if (detalhe == nullptr || !detalhe->Active() || detalhe->IsEmpty())
        return;
    const char* tabela = nullptr;
    std::string chaves, condicao, locador;
    db::UpdateSQL* atualizacao = nullptr;
    std::vector<std::pair<std::string, double>> valores;
    switch (tipo) {
        case TipoLinha::Fatura:
            tabela = "VELTA_FIN.RECEBIMENTO_FATURA";
            chaves = "WORK_RECEBIMENTO.ID_RECEBIMENTO_FATURA SEQUENCIAL_RECEBIMENTO_FATURA,\n";
            condicao = "WORK_RECEBIMENTO.ID_RECEBIMENTO_FATURA = :CHAVE1";
            locador = "ID_RECEBIMENTO_FATURA = :OLD_SEQUENCIAL_RECEBIMENTO_FATURA";
            atualizacao = &Upd_Recebimento_Titulo4;
            valores.emplace_back("CHAVE1", ChaveDaLinha(*detalhe, "SEQUENCIAL_RECEBIMENTO_FATURA"));
            break;
        case TipoLinha::Movimento:
            tabela = "VELTA_FIN.RECEBIMENTO_TITULO";
            chaves = "WORK_RECEBIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO,\n";
            condicao =
                "WORK_RECEBIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO = :CHAVE1"
                " AND WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER = :CHAVE2";
            locador =
                "SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO"
                " AND SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER";
            atualizacao = &Upd_Recebimento_Titulo2;
            valores.emplace_back("CHAVE1", ChaveDaLinha(*detalhe, "SEQUENCIAL_MOVIMENTO_BANCARIO"));
            valores.emplace_back("CHAVE2", ChaveDaLinha(*detalhe, "SEQUENCIAL_TITULO_RECEBER"));
            break;
        case TipoLinha::Cheque:
            tabela = "VELTA_FIN.RECEBIMENTO_TITULO_CHEQUE";
            chaves = "WORK_RECEBIMENTO.ID_RECEBIMENTO_TITULO_CHEQUE,\n";
            condicao = "WORK_RECEBIMENTO.ID_RECEBIMENTO_TITULO_CHEQUE = :CHAVE1";
            locador = "ID_RECEBIMENTO_TITULO_CHEQUE = :OLD_ID_RECEBIMENTO_TITULO_CHEQUE";
            atualizacao = &Upd_Recebimento_Titulo3;
            valores.emplace_back("CHAVE1", ChaveDaLinha(*detalhe, "ID_RECEBIMENTO_TITULO_CHEQUE"));
            break;
        default:
            return;
    }
    // Only the four accounts are written; an empty account is 0, as the
    // receipts store it.
    atualizacao->ModifySQL().SetText(std::string("UPDATE ") + tabela +
                                     " SET CONTA_ACRESCIMO1 = NVL(:CONTA_ACRESCIMO1, 0),"
                                     " CONTA_ACRESCIMO2 = NVL(:CONTA_ACRESCIMO2, 0),"
                                     " CONTA_DESCONTO1 = NVL(:CONTA_DESCONTO1, 0),"
                                     " CONTA_DESCONTO2 = NVL(:CONTA_DESCONTO2, 0) WHERE " +
                                     locador);
    Q_Recebimento_Titulo.Close();
    Q_Recebimento_Titulo.SQL().SetText(SqlLinhas(tabela, chaves, condicao));
    Q_Recebimento_Titulo.SetUpdateObject(atualizacao);
    for (const auto& [nome, valor] : valores)
        Q_Recebimento_Titulo.ParamByName(nome).SetAsFloat(valor);
    Q_Recebimento_Titulo.Open();
    if (Q_Recebimento_Titulo.IsEmpty())
        return;
    auto* linha = Create<TF_Recebimento_Titulo_Banco_Detalhe>(this);
    F_Recebimento_Titulo_Banco_Detalhe = linha;
    Owned<TF_Recebimento_Titulo_Banco_Detalhe> dono(linha);
    for (DBEdit* e : {&linha->DBEdit1, &linha->DBEdit6, &linha->DBEdit7, &linha->DBEdit8,
                      &linha->DBEdit9, &linha->DBEdit10})
        e->SetReadOnly(true);
    linha->AlteraRegistro(Q_Recebimento_Titulo);
    detalhe->Close();
    detalhe->Open();
}
