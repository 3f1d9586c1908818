// The RPS text of a service invoice: the printing data from its receivable
// titles, the layout's fields, the printer line, Birigui's instalments and
// services, and the taker's e-mail lines.

#include "edoc/common/TX2NFSe.h"

#include "edoc/common/TX2NFe.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

using namespace velta;

namespace {

// Closes a query however the build leaves.
struct Fecha {
    // A reference, so the query must outlive the guard. Declared right after Open, it closes the
    // query on a normal exit, an early return or a raise alike.
    db::Query& q;
    ~Fecha() { q.Close(); }
};

// Despite the name it does not open the query: it closes what an earlier invoice left and sets the
// key. The caller sets any other parameter and then calls Open.
void AbreNota(db::Query& q, int id_nota) {
    q.Close();
    q.ParamByName("ID_NOTA_FISCAL").SetAsInteger(id_nota);
}

// Raised after INCLUIRRPS is already in the list, so a caller that catches it holds an incomplete
// record.
[[noreturn]] void SemServicos(int id) {
    throw rtl::Exception("Atenção! A NFS-e " + std::to_string(id) +
                         " não tem serviços para o RPS!");
}

}  // namespace

// Case and outer spaces do not count: " birigui " matches. iniciarLote and gerar both decide by
// this test, so they must be given the same city for the batch header to agree with its records.
bool CidadeBirigui(const std::string& cidade) {
    return rtl::UpperCase(rtl::Trim(cidade)) == "BIRIGUI";
}

TX2NFSe::TX2NFSe() {
    montarConsultas();
}

void TX2NFSe::iniciarLote(const std::string& cidade, rtl::TStringList& lote) {
    lote.Add("formato=tx2");
    if (!CidadeBirigui(cidade))
        lote.Add("padrao=TecnoNFSe");
    lote.Add("nomecidade=" + cidade);
}

void TX2NFSe::incluirEmail(int id_nota, rtl::TStringList& lista) {
    std::string destinatario, numero, transportadora;
    BuscarEmailsNFe(id_nota, destinatario, numero, transportadora);
    // The server's NFS-e layouts separate addresses with ";".
    for (std::string* l : {&destinatario, &transportadora})
        for (char& c : *l)
            if (c == ',')
                c = ';';
    // With both present the recipient's addresses go in the main line and the carrier's in the
    // copy line; with only one, whichever exists becomes the main recipient.
    if (!destinatario.empty() && !transportadora.empty()) {
        lista.Add("EmailDestinatario=" + destinatario);
        lista.Add("EmailCCo=" + transportadora);
    } else if (!destinatario.empty() || !transportadora.empty()) {
        lista.Add("EmailDestinatario=" + (destinatario.empty() ? transportadora : destinatario));
    } else {
        // With no address at all, the subject and body lines are left out too.
        return;
    }
    lista.Add("Assunto=NOTA FISCAL DE SERVICO ELETRONICA : " + numero);
    lista.Add("Texto=Segue em anexo o XML e o PDF da Nota Fiscal de Serviço Eletrônica ");
}

void TX2NFSe::gerar(int id, const std::string& cidade, const std::string& linhaImpressora,
                    rtl::TStringList& lista) {
    lista.Add("INCLUIRRPS");
    AbreNota(Q_DadosImpressaoNFSe, id);
    Q_DadosImpressaoNFSe.Open();
    // Stays Null both when the query has no row and when the column is null; the two layouts below
    // treat that Null differently.
    rtl::Variant dados = rtl::Variant::Null();
    if (!Q_DadosImpressaoNFSe.IsEmpty())
        dados = Q_DadosImpressaoNFSe.FieldByName("DADOSIMPRESSAO").Value();
    // The value was copied into dados first, because the field can only be read while the query is
    // on its row.
    Q_DadosImpressaoNFSe.Close();
    const bool impressora = !rtl::Trim(linhaImpressora).empty();

    if (!CidadeBirigui(cidade)) {
        AbreNota(Q_TagsNFSe, id);
        // Without printing data the text still carries the observation.
        Q_TagsNFSe.ParamByName("DADOS_IMPRESSAO")
            .SetAsString(dados.IsNull() ? std::string(" ") : rtl::VarToStr(dados));
        Q_TagsNFSe.Open();
        Fecha fecha{Q_TagsNFSe};
        if (Q_TagsNFSe.IsEmpty())
            SemServicos(id);
        // Writes the current row only, skipping null columns and the last one, so a new column in
        // the statement must not be placed last.
        CamposTX2(lista, Q_TagsNFSe);
        if (impressora)
            lista.Add(linhaImpressora);
        // Here the e-mail lines belong inside the record, before SALVARRPS; in Birigui's layout
        // they close the whole text.
        incluirEmail(id, lista);
        lista.Add("SALVARRPS");
        return;
    }

    AbreNota(Q_TagsNFSeBirigui, id);
    // Birigui's query receives a real Null where the standard one receives a single space.
    if (dados.IsNull())
        Q_TagsNFSeBirigui.ParamByName("DADOS_IMPRESSAO").SetValue(rtl::Variant::Null());
    else
        Q_TagsNFSeBirigui.ParamByName("DADOS_IMPRESSAO").SetAsString(rtl::VarToStr(dados));
    Q_TagsNFSeBirigui.Open();
    {
        Fecha fecha{Q_TagsNFSeBirigui};
        if (Q_TagsNFSeBirigui.IsEmpty())
            SemServicos(id);
        CamposTX2(lista, Q_TagsNFSeBirigui);
    }
    if (impressora)
        lista.Add(linhaImpressora);
    // The RPS is closed before the instalments and services, which follow as blocks of their own.
    lista.Add("SALVARRPS");

    AbreNota(Q_FaturaNFSe, id);
    Q_FaturaNFSe.Open();
    {
        Fecha fecha{Q_FaturaNFSe};
        // Instalments only when the invoice has two or more titles.
        if (!Q_FaturaNFSe.IsEmpty() && Q_FaturaNFSe.FieldByName("CONT").AsInteger() > 1) {
            // CONT is tested on the first row only: with 1 no block is written, with 2 or more
            // each row returned gives one INCLUIRFATURA block.
            for (; !Q_FaturaNFSe.Eof(); Q_FaturaNFSe.Next()) {
                lista.Add("INCLUIRFATURA");
                lista.Add("NumFatura=" + Q_FaturaNFSe.FieldByName("NUMERO_TITULO").AsString());
                lista.Add("VencimentoFatura=" +
                          Q_FaturaNFSe.FieldByName("DATA_VENCIMENTO").AsString());
                lista.Add("ValorFatura=" + Q_FaturaNFSe.FieldByName("VALOR").AsString());
                lista.Add("SALVARFATURA");
            }
        }
    }

    AbreNota(Q_ItensNFSeBirigui, id);
    Q_ItensNFSeBirigui.Open();
    {
        Fecha fecha{Q_ItensNFSeBirigui};
        // No rows simply means no service blocks; the check that raises looks at the header query
        // alone.
        for (; !Q_ItensNFSeBirigui.Eof(); Q_ItensNFSeBirigui.Next()) {
            lista.Add("INCLUIRSERVICO");
            CamposTX2(lista, Q_ItensNFSeBirigui);
            lista.Add("SALVARSERVICO");
        }
    }
    incluirEmail(id, lista);
}

void GravarTX2NFSe(int id_nota, const std::string& texto) {
    try {
        db::Params p;
        p.CreateParam("tx2").SetAsString(texto);
        p.CreateParam("id_nota_fiscal").SetAsInteger(id_nota);
        framework::Execute(
            " update velta_nfe.nota_fiscal \n"
            "    set arquivo_tx2 = :tx2 \n"
            "  where id_nota_fiscal = :id_nota_fiscal \n",
            p);
    } catch (const std::exception& e) {
        // The database's message is kept after the invoice number, so the caller can show which
        // invoice failed and why.
        throw rtl::Exception("Atenção! O TX2 da NFS-e " + std::to_string(id_nota) +
                             " não foi gravado: " + e.what());
    }
}
