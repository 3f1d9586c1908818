// Slips on paper or on screen: one stored slip, the merged PDF of a run and
// the direct print of the slips of the invoices in key 9.

#include "boleto/U_EdocImpressaoBoleto.h"
#include "framework/global/U_VELTA.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;

bool TF_eDocImpressaoBoleto::ImprimeBoletoGerado(double SequencialTitulo, bool Visualizar) {
    try {
        const std::string caminho = carregarBoleto(SequencialTitulo);
        if (caminho.empty())
            return false;
        if (Visualizar)
            (void)AbreArquivo(caminho);
        else
            (void)ImprimeArquivo(caminho);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TF_eDocImpressaoBoleto::ImprimeBoletosGerados(const rtl::TStringList& Boletos) {
    try {
        db::Params p;
        p.CreateParam("USUARIO").SetAsString(UsuarioBanco());
        const auto linha = framework::FirstRow(
            "SELECT /*PRG# 9070*/ MODO_EMISSAO_DOCUMENTO_EDOC FROM velta_rh.funcionario\n"
            " WHERE TRIM(username) = TRIM(:USUARIO)",
            p);
        const bool visualizar =
            linha && rtl::VarToStr(linha->Field("MODO_EMISSAO_DOCUMENTO_EDOC")) == "V";
        // Only PDFs of this run's private folder are merged.
        rtl::TStringList pdfs;
        for (const std::string& b : Boletos)
            if (!b.empty())
                pdfs.Add(b);
        const std::string mesclado =
            pdfs.Count() == 0 ? std::string() : MesclaPDFs(pdfs, "Merge.pdf");
        if (mesclado.empty()) {
            if (ImpressaoBoletoPelaTelaTituloReceber)
                throw rtl::Exception("Nenhum Boleto a Ser Impresso!");
            ui::MessageBox("Nenhum Boleto a Ser Impresso!", ".:: Informação ::.",
                           ui::MB_OK | ui::MB_ICONINFORMATION);
            return true;
        }
        if (visualizar || !Imprimir)
            (void)AbreArquivo(mesclado);
        else
            (void)ImprimeArquivo(mesclado);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TF_eDocImpressaoBoleto::B_ImpressaoLaserClick(ui::Component* Sender) {
    (void)Sender;
    db::Query& q =
        AbrirSelecao(true, "CRITERIO-01", " ORDER BY t.nota_saida ", DataHoraServidor(), 0);
    FechaSelecao fecha{*this, q};
    ConfereSelecao(q);
    ConfereBancoConta(q);
    AbrirParametros(q);
    db::Database& base = framework::DataBase();
    for (; !q.Eof(); q.Next()) {
        const double titulo = q.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat();
        db::Database::Savepoint unidade(base);
        AbrirAgencia(q);
        if (Imprimir) {
            NumeroBoletoTitulo = geraNossoNumero(titulo);
        } else {
            // A preview draws no number: only a title already numbered shows.
            NumeroBoletoTitulo = q.FieldByName("NUMERO_TITULO_BANCO").AsString();
            if (rtl::Trim(NumeroBoletoTitulo).empty() ||
                rtl::StrToFloatDef(NumeroBoletoTitulo, 0) == 0)
                Recusa("Nosso Número em branco ou Inválido (" + NumeroBoletoTitulo + ")!");
        }
        TestarFaixa(q);
        if (q.FieldByName("UTILIZA_COBREBEMX").AsFloat() == 1) {
            if (q.FieldByName("CODIGO_BANCO").AsFloat() == 104)
                NumeroBoletoTitulo = rtl::Copy(NumeroBoletoTitulo, 2);
            imprimeBoletoCobreBemX(q);
            Q_AgenciaBoleto.Close();
            unidade.Keep();
            continue;
        }
        (void)PreencherTitulo(q, 0, true);
        // The number stays only when the slip went to the printer.
        if (Imprimir)
            qzBoleto.Imprimir();
        else
            qzBoleto.Visualizar();
        unidade.Keep();
    }
}
