// The inbound-invoice header: the partner (the supplier, or the client of a
// return) by code or CNPJ, refused when its entity is inactive, chosen among
// the suppliers of one CNPJ, and the rural property whose state replaces the
// partner's.

#include <string>

#include "framework/global/CommercialChecks.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "inbound/header/ConsultaNota.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;
using inbound::Numero;

namespace {

// Keeps the partner of an inbound invoice consistent, whether it is typed as a code, typed as a
// CNPJ or picked in the search. These ways in meet in saiParceiro, which validates a client or a
// supplier, copies its name, state and CNPJ to the invoice, and then settles the rural property.
// The field that DBEdit1 is bound to decides between client and supplier throughout.
// vCGCFornecedorold carries the last known supplier code from one exit to the next, so that an
// unchanged supplier is not loaded again. The property comes after the partner because its state
// overwrites the partner's.
const char* const kAtencao = ".:: Atenção ::.";

// The columns the record has of `colunas` emptied (an empty one is left
// alone, so that nothing changes the record in vain).
void Limpa(db::Dataset& nota, std::initializer_list<const char*> colunas) {
    for (const char* c : colunas)
        if (db::Field* f = nota.FindField(c); f != nullptr && !f->IsNull())
            f->Clear();
}

}  // namespace

// Remembers the supplier code on entering the field, for validaFornecedor to compare on leaving.
// Despite its name the variable holds a code, not a CNPJ.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit1Enter(Component*) {
    if (MainTable != nullptr)
        vCGCFornecedorold = Nota().FieldByName("CODIGO_FORNECEDOR").AsString();
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit1Exit(Component*) {
    saiParceiro(false);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdtCNPJPessoaExit(Component*) {
    saiParceiro(true);
}

// Common exit of the code and CNPJ fields; porCnpj says which one was left and so which value
// drives the lookup. Outside edit state nothing is validated and just the display is refreshed.
void TF_Nota_Entrada_Detalhe_Novo::saiParceiro(bool porCnpj) {
    db::Dataset& nota = Nota();
    // Whatever happens, the next exit compares with the code now shown, and
    // the property panel follows the partner now on the invoice.
    const auto fim = [&] {
        vCGCFornecedorold = nota.FieldByName("CODIGO_FORNECEDOR").AsString();
        // b_fornecedorClick sets this value just before it calls the exit, so it lasts for that
        // one pass.
        codigo_fornecedor_pesquisa_lupa = 0;
        verificaPropriedadeRural();
        exibeRazaoSocial();
    };
    if (!Editando()) {
        fim();
        return;
    }
    // The bound field is the sole sign of the partner's kind; it is tested the same way in the
    // other methods here, so rebinding DBEdit1 switches them together.
    const bool cliente = DBEdit1.DataField() != "CODIGO_FORNECEDOR";
    try {
        // An empty code clears the CNPJ, an empty CNPJ the code.
        DBEdit& deixado = porCnpj ? DBEdtCNPJPessoa : DBEdit1;
        DBEdit& outro = porCnpj ? DBEdit1 : DBEdtCNPJPessoa;
        // This must precede the validation, or the value left in the other field would still point
        // to the partner the user has just removed.
        if (nota.FieldByName(deixado.DataField()).AsString().empty())
            Limpa(nota, {outro.DataField().c_str()});
        if (cliente)
            validaCliente(porCnpj);
        else
            validaFornecedor(porCnpj);
        // First drops a property that belongs to another partner. If one remains, DBEdit32Exit
        // applies its state again, since the validation may just have written the partner's state
        // over it.
        verificaPropriedadeRural();
        if (!nota.FieldByName("ID_PROPRIEDADE_RURAL").IsNull())
            DBEdit32Exit(&DBEdit32);
        sugereTransportadoraParceiro();
    } catch (...) {
        // An Abort from the validation also passes here, so the remembered code and the panel are
        // refreshed before the exception goes on to keep its effect.
        fim();
        throw;
    }
    // These are updated just when the validation succeeds; after a refusal they keep the previous
    // partner.
    v_codigo_cliente_old = Numero(nota.FieldByName("CODIGO_CLIENTE").Value());
    v_codigo_fornecedor_old = Numero(nota.FieldByName("CODIGO_FORNECEDOR").Value());
    fim();
}

// Shows the name from the client or the supplier column, according to the field DBEdit1 is bound
// to.
void TF_Nota_Entrada_Detalhe_Novo::exibeRazaoSocial() {
    if (MainTable == nullptr)
        return;
    const bool cliente = DBEdit1.DataField() != "CODIGO_FORNECEDOR";
    lbRazaoSocial.SetCaption(
        Nota()
            .FieldByName(cliente ? "RAZAO_SOCIAL_CLIENTE" : "RAZAO_SOCIAL_FORNECEDOR")
            .AsString());
}

void TF_Nota_Entrada_Detalhe_Novo::validaFornecedor(bool porCnpj) {
    db::Dataset& nota = Nota();
    const std::string codigo = nota.FieldByName("CODIGO_FORNECEDOR").AsString();
    // An unchanged code ends the method early, so the contract and title fields cleared further
    // down survive a mere pass through the field. With 15 remembered and 15 still there nothing is
    // reloaded; an empty code or 0 always goes on to the lookup.
    if (codigo == vCGCFornecedorold && !codigo.empty() && codigo != "0") {
        // The supplier stays; a CNPJ typed over it shows the supplier's
        // again, so that nothing reads a CNPJ of another supplier.
        if (porCnpj) {
            db::Params p;
            p.CreateParam("CODIGO").SetAsString(codigo);
            const auto linha = framework::FirstRow(
                "SELECT /*PRG #1754*/ E.CPF_CNPJ CGC FROM VELTA_MAT.FORNECEDOR F"
                " LEFT JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE"
                " WHERE F.CODIGO_FORNECEDOR = :CODIGO",
                p);
            if (linha)
                nota.FieldByName("CGC_FORNECEDOR").SetValue(linha->Field("CGC"));
        }
        return;
    }
    // Another supplier: the client side and the expense contract go.
    Limpa(nota,
          {"CODIGO_CLIENTE", "CGC_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "CODIGO_CLIENTE_FORNECEDOR",
           "NOME_CLIENTE_FORNECEDOR", "UF_CLIENTE_FORNECEDOR", "ID_CONTRATO", "DESCRICAO_CONTRATO",
           "VALOR_TITULO", "NUMERO_TITULO", "VENCIMENTO_PARCELA"});
    db::Params p;
    // Just one of the two keys carries what the user typed. In a search by CNPJ the code is 0,
    // which this method also treats as no supplier.
    if (porCnpj) {
        p.CreateParam("CODIGO_FORNECEDOR").SetAsFloat(0);
        p.CreateParam("CGC_FORNECEDOR").SetAsString(nota.FieldByName("CGC_FORNECEDOR").AsString());
    } else {
        p.CreateParam("CODIGO_FORNECEDOR").SetValue(nota.FieldByName("CODIGO_FORNECEDOR").Value());
        p.CreateParam("CGC_FORNECEDOR").SetAsString("");
    }
    // QUANTOS counts the suppliers that have the CNPJ given as parameter, separately from the row
    // found. The same text serves the second lookup, after the user has chosen.
    const std::string sql = SqlLines({
        "SELECT /*PRG #1754*/ F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, E.CPF_CNPJ CGC, E.UF,",
        "       F.ID_ENTIDADE, (SELECT COUNT(1) FROM VELTA_MAT.FORNECEDOR F2",
        "                        JOIN VELTA_VEN.ENTIDADE E2 ON E2.ID_ENTIDADE = F2.ID_ENTIDADE",
        "                       WHERE E2.CPF_CNPJ = :CGC_FORNECEDOR) QUANTOS",
        "  FROM VELTA_MAT.FORNECEDOR F",
        "  LEFT JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE",
        " WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR OR E.CPF_CNPJ = :CGC_FORNECEDOR",
        " ORDER BY F.CODIGO_FORNECEDOR",
    });
    const auto primeira = framework::FirstRow(sql, p);
    // Runs after the lookup because it empties the very fields the parameters were read from. If
    // no supplier was found, the method ends with the supplier blank and no message.
    Limpa(nota, {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR",
                 "CODIGO_CLIENTE_FORNECEDOR", "UF_CLIENTE_FORNECEDOR", "CGC_FORNECEDOR"});
    if (!primeira)
        return;
    // Fills the supplier's columns and the general partner columns together. The CNPJ is left to
    // the callers, as the branch with several suppliers writes it before the user chooses.
    const auto preenche = [&nota](const framework::Row& r) {
        for (const char* coluna : {"CODIGO_FORNECEDOR", "CODIGO_CLIENTE_FORNECEDOR"})
            nota.FieldByName(coluna).SetValue(r.Field("CODIGO_FORNECEDOR"));
        for (const char* coluna : {"RAZAO_SOCIAL_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR"})
            nota.FieldByName(coluna).SetValue(r.Field("RAZAO_SOCIAL"));
        nota.FieldByName("UF_CLIENTE_FORNECEDOR").SetValue(r.Field("UF"));
    };
    if (Numero(primeira->Field("QUANTOS")) > 1) {
        // Suppliers sharing one CNPJ: the user chooses (a cancel leaves the
        // supplier empty with the CNPJ).
        const rtl::Variant cnpj = primeira->Field("CGC");
        nota.FieldByName("CGC_FORNECEDOR").SetValue(cnpj);
        rtl::Variant escolhido;
        if (!escolheFornecedorPorCNPJ(cnpj.AsString(), escolhido))
            return;
        // The choice is a supplier code, so the second search goes by code alone and brings the
        // one supplier picked.
        db::Params q;
        q.CreateParam("CODIGO_FORNECEDOR").SetValue(escolhido);
        q.CreateParam("CGC_FORNECEDOR").SetAsString("");
        if (const auto r = framework::FirstRow(sql, q))
            preenche(*r);
        aplicaEntidadeFornecedor();
        return;
    }
    // A supplier without an entity skips this test. On a refusal the fields are already blank, so
    // the inactive supplier does not stay on the invoice after the Abort.
    const rtl::Variant entidade = primeira->Field("ID_ENTIDADE");
    if (!entidade.IsNull() && EntidadeAtiva(entidade.AsFloat()) == 0) {
        MessageBox(
            "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
            "Entidades! ",
            kAtencao, MB_OK | MB_ICONERROR);
        rtl::Abort();
    }
    preenche(*primeira);
    nota.FieldByName("CGC_FORNECEDOR").SetValue(primeira->Field("CGC"));
    // Must follow the filling, as it reads the supplier code back from the invoice.
    aplicaEntidadeFornecedor();
}

// Adapts the screen to the supplier's entity: the property panel, the plate mask and the document
// number mask. A supplier with no entity gives no row, and then the panel is hidden and both masks
// are empty.
void TF_Nota_Entrada_Detalhe_Novo::aplicaEntidadeFornecedor() {
    db::Dataset& nota = Nota();
    db::Params p;
    p.CreateParam("CODIGO").SetValue(nota.FieldByName("CODIGO_FORNECEDOR").Value());
    const auto linha = framework::FirstRow(
        SqlLines({
            "SELECT /*PRG #1754*/ PA.CODIGO_PAIS, E.TIPO_ENTIDADE,",
            "       (SELECT MAX(R.ID_PROPRIEDADE_RURAL) FROM VELTA_PEC.PROPRIEDADE_RURAL R",
            "         WHERE R.ID_ENTIDADE = E.ID_ENTIDADE) ID_PROPRIEDADE_RURAL",
            "  FROM VELTA_MAT.FORNECEDOR F",
            "  JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE",
            "  LEFT JOIN VELTA_FIS.PAIS PA ON PA.ID_PAIS = E.ID_PAIS",
            " WHERE F.CODIGO_FORNECEDOR = :CODIGO",
        }),
        p);
    // MAX merely tells whether the entity has a property at all; which one it returns does not
    // matter.
    habilitaPropriedadeRural(linha && !linha->Field("ID_PROPRIEDADE_RURAL").IsNull());
    // The plate of a Brazilian supplier's vehicle carries the national mask.
    const bool brasil = linha && Numero(linha->Field("CODIGO_PAIS")) == 55;
    // In this mask L takes a letter, 0 a digit and A either of them, so both ABC 1234 and ABC 1D23
    // fit.
    DBEdit14.SetEditMask(brasil ? "LLL 0A00" : "");
    // An entity of type "E" numbers its documents its own way.
    std::string mascara;
    if (linha && linha->Field("TIPO_ENTIDADE").AsString() != "E" &&
        F_Nota_Entrada_Novo != nullptr && F_Nota_Entrada_Novo->Q_NotaEntradaParametro.Active() &&
        !F_Nota_Entrada_Novo->Q_NotaEntradaParametro.IsEmpty())
        mascara =
            F_Nota_Entrada_Novo->Q_NotaEntradaParametro.FieldByName("MASCARA_NUMERO_DOCUMENTO")
                .AsString();
    // The field's display and the edit box get the same mask, so the number looks alike while
    // typed and while shown. The mask is empty when the parameters are not loaded.
    nota.FieldByName("NOTA_ENTRADA").SetDisplayFormat(mascara);
    DBEdit4.SetEditMask(mascara);
}

bool TF_Nota_Entrada_Detalhe_Novo::escolheFornecedorPorCNPJ(const std::string& cnpj,
                                                            rtl::Variant& codigo) {
    // False means that no supplier was chosen, either because the search form does not exist or
    // because the user cancelled.
    if (F_PesquisaGlobal5 == nullptr)
        return false;
    db::Params p;
    p.CreateParam("CNPJ").SetAsString(cnpj);
    // The first number matches the place of the code column in the SELECT: 1 here, 2 in
    // b_fornecedorClick, where the code comes second. Reordering the columns means checking these
    // numbers.
    codigo = F_PesquisaGlobal5->Open(
        SqlLines({
            "SELECT /*PRG #1754*/ F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\",",
            "       NVL(F.ENDERECO, E.ENDERECO) \"Endereço\", E.UF \"UF\"",
            "  FROM VELTA_MAT.FORNECEDOR F JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = "
            "F.ID_ENTIDADE",
            " WHERE E.CPF_CNPJ = :CNPJ",
        }),
        1, 2, 3, pgStyle::pgWordSearch, "", p);
    return !codigo.IsNull();
}

// Unlike the supplier's validation this has no shortcut for an unchanged code, so the client is
// read again on each exit. With V_Carrega_CPF_CNPJ off, the record is left as it is.
void TF_Nota_Entrada_Detalhe_Novo::validaCliente(bool porCnpj) {
    if (!V_Carrega_CPF_CNPJ)
        return;
    db::Dataset& nota = Nota();
    // The general partner columns are emptied before the lookup, so an unknown client does not
    // leave the previous partner's name or state behind.
    Limpa(nota, {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR",
                 "CODIGO_CLIENTE_FORNECEDOR", "UF_CLIENTE_FORNECEDOR"});
    db::Params p;
    if (porCnpj) {
        p.CreateParam("CODIGO_CLIENTE").SetAsFloat(0);
        p.CreateParam("CGC_CLIENTE").SetAsString(nota.FieldByName("CGC_CLIENTE").AsString());
    } else {
        p.CreateParam("CODIGO_CLIENTE").SetValue(nota.FieldByName("CODIGO_CLIENTE").Value());
        p.CreateParam("CGC_CLIENTE").SetAsString("");
    }
    // The entity's state comes first, and the client's own one is used when that is null. The LEFT
    // JOIN keeps a client without an entity within reach of a search by code.
    const auto linha = framework::FirstRow(
        SqlLines({
            "SELECT /*PRG #1754*/ C.CODIGO_CLIENTE, C.RAZAO_SOCIAL, NVL(E.UF, C.UF) UF,",
            "       E.CPF_CNPJ CGC, C.ID_ENTIDADE",
            "  FROM VELTA_FIN.CLIENTE C LEFT JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = "
            "C.ID_ENTIDADE",
            " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE OR E.CPF_CNPJ = :CGC_CLIENTE",
            " ORDER BY C.CODIGO_CLIENTE",
        }),
        p);
    if (!linha) {
        Limpa(nota, {"CODIGO_CLIENTE", "CGC_CLIENTE", "RAZAO_SOCIAL_CLIENTE"});
    } else {
        const rtl::Variant entidade = linha->Field("ID_ENTIDADE");
        if (!entidade.IsNull() && EntidadeAtiva(entidade.AsFloat()) == 0) {
            // Emptied before the message and the Abort, so the refused client is gone from the
            // invoice when the user gets back to the field.
            Limpa(nota, {"CODIGO_CLIENTE", "CGC_CLIENTE", "RAZAO_SOCIAL_CLIENTE"});
            MessageBox(
                "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de "
                "Entidades! ",
                kAtencao, MB_OK | MB_ICONERROR);
            rtl::Abort();
        }
        for (const char* coluna : {"CODIGO_CLIENTE", "CODIGO_CLIENTE_FORNECEDOR"})
            nota.FieldByName(coluna).SetValue(linha->Field("CODIGO_CLIENTE"));
        // The record names the partner in RAZAO_SOCIAL_FORNECEDOR whichever
        // it is (the list shows that column).
        for (const char* coluna :
             {"RAZAO_SOCIAL_CLIENTE", "NOME_CLIENTE_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR"})
            nota.FieldByName(coluna).SetValue(linha->Field("RAZAO_SOCIAL"));
        nota.FieldByName("UF_CLIENTE_FORNECEDOR").SetValue(linha->Field("UF"));
        nota.FieldByName("CGC_CLIENTE").SetValue(linha->Field("CGC"));
    }
}

// The search writes the chosen code and then runs the normal exit, so a picked partner passes the
// same checks as a typed one.
void TF_Nota_Entrada_Detalhe_Novo::b_fornecedorClick(Component*) {
    if (!DBEdit1.CanFocus() || F_PesquisaGlobal5 == nullptr)
        return;
    DBEdit1.SetFocus();
    // With 0 remembered, validaFornecedor cannot take the choice for an unchanged supplier, and
    // picking the same one again reloads its data. It is set after the focus moves, because
    // DBEdit1Enter would put the current code back.
    vCGCFornecedorold = "0";
    const bool cliente = DBEdit1.DataField() != "CODIGO_FORNECEDOR";
    // Both lists join the entity, so a partner without one does not appear here. The code stands
    // second in both, which lets them share the same column numbers.
    const rtl::Variant escolha = F_PesquisaGlobal5->Open(
        cliente ? SqlLines({
                      "SELECT /*PRG #1754*/ C.RAZAO_SOCIAL \"Razão Social\",",
                      "       C.CODIGO_CLIENTE \"Código\", E.CPF_CNPJ \"CGC\",",
                      "       C.NOME_FANTAZIA \"Fantasia\"",
                      "  FROM VELTA_FIN.CLIENTE C",
                      "  JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE",
                      " ORDER BY C.RAZAO_SOCIAL",
                  })
                : SqlLines({
                      "SELECT /*PRG #1754*/ F.RAZAO_SOCIAL \"Razão Social\",",
                      "       F.CODIGO_FORNECEDOR \"Código\", E.CPF_CNPJ \"CGC\",",
                      "       NVL(F.NOME_FANTASIA, E.FANTASIA) \"Fantasia\"",
                      "  FROM VELTA_MAT.FORNECEDOR F",
                      "  JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE",
                      " ORDER BY F.RAZAO_SOCIAL",
                  }),
        2, 1, 1, pgStyle::pgWordSearch, "");
    if (!escolha.IsNull()) {
        // Has to be set before DBEdit1Exit, which resets it to 0 when it ends.
        codigo_fornecedor_pesquisa_lupa = escolha.AsFloat();
        db::Dataset& nota = Nota();
        // Read before the new code is written over it, to tell a change of partner from a first
        // choice or from the same choice again.
        const std::string anterior = nota.FieldByName(DBEdit1.DataField()).AsString();
        // An origin invoice belongs to the supplier it was typed for.
        if (dbNFOrigem.Visible() && !anterior.empty() && anterior != escolha.AsString()) {
            MessageBox("A Nota Fiscal de origem informada não pertence a esse fornecedor!",
                       kAtencao, MB_YESNO | MB_ICONWARNING);
            nota.FieldByName(DBEdit1.DataField()).SetValue(escolha);
            DBEdit1Exit(&DBEdit1);
            Limpa(nota, {"NOTA_COMPLEMENTO", "SERIE_COMPLEMENTO"});
        } else {
            nota.FieldByName(DBEdit1.DataField()).SetValue(escolha);
            DBEdit1Exit(&DBEdit1);
        }
    }
}

// Single switch for the panel, the field and its button, so that they do not disagree. Without a
// property the invoice's own values are cleared too, but just in edit state, so viewing a record
// does not change it.
void TF_Nota_Entrada_Detalhe_Novo::habilitaPropriedadeRural(bool existe) {
    db::Dataset& nota = Nota();
    if (!existe && Editando())
        Limpa(nota, {"ID_PROPRIEDADE_RURAL", "DESC_PROPRIEDADE_RURAL"});
    panel_propriedade.SetVisible(existe);
    DBEdit32.SetEnabled(existe);
    DBEdit32.SetReadOnly(!existe);
    b_propriedade.SetEnabled(existe);
}

// Works for both kinds of partner by joining the properties through the partner's entity. It also
// runs outside edit state, where it sets the panel without touching the record.
void TF_Nota_Entrada_Detalhe_Novo::verificaPropriedadeRural() {
    db::Dataset& nota = Nota();
    const bool fornecedor = DBEdit1.DataField() == "CODIGO_FORNECEDOR";
    db::Params p;
    p.CreateParam("CODIGO").SetValue(
        nota.FieldByName(fornecedor ? "CODIGO_FORNECEDOR" : "CODIGO_CLIENTE").Value());
    p.CreateParam("PROPRIEDADE").SetValue(nota.FieldByName("ID_PROPRIEDADE_RURAL").Value());
    // One query answers two questions. For a partner with three properties, PROPRIEDADES is 3, and
    // DA_ENTIDADE is 1 if the invoice's property is among them or 0 if it is not; in the latter
    // case the property is cleared below.
    const auto linha = framework::FirstRow(
        std::string("SELECT /*PRG #1754*/ COUNT(1) PROPRIEDADES,"
                    " SUM(DECODE(R.ID_PROPRIEDADE_RURAL, :PROPRIEDADE, 1, 0)) DA_ENTIDADE"
                    " FROM VELTA_PEC.PROPRIEDADE_RURAL R, ") +
            (fornecedor ? "VELTA_MAT.FORNECEDOR P WHERE P.CODIGO_FORNECEDOR = :CODIGO"
                        : "VELTA_FIN.CLIENTE P WHERE P.CODIGO_CLIENTE = :CODIGO") +
            " AND R.ID_ENTIDADE = P.ID_ENTIDADE",
        p);
    // DA_ENTIDADE is looked at just when there are properties, since SUM over no rows gives null,
    // not 0.
    const bool existe = linha && Numero(linha->Field("PROPRIEDADES")) > 0;
    habilitaPropriedadeRural(existe);
    // A property of another partner's entity does not stay on the invoice.
    if (existe && Editando() && !nota.FieldByName("ID_PROPRIEDADE_RURAL").IsNull() &&
        Numero(linha->Field("DA_ENTIDADE")) == 0)
        Limpa(nota, {"ID_PROPRIEDADE_RURAL", "DESC_PROPRIEDADE_RURAL"});
}

void TF_Nota_Entrada_Detalhe_Novo::b_propriedadeClick(Component*) {
    if (F_PesquisaGlobal5 == nullptr)
        return;
    if (DBEdit32.CanFocus())
        DBEdit32.SetFocus();
    db::Dataset& nota = Nota();
    const bool fornecedor = DBEdit1.DataField() == "CODIGO_FORNECEDOR";
    db::Params p;
    // The list is limited to the properties of the invoice's current partner, so a choice made
    // here passes the ownership test of verificaPropriedadeRural.
    p.CreateParam("CODIGO").SetValue(
        nota.FieldByName(fornecedor ? "CODIGO_FORNECEDOR" : "CODIGO_CLIENTE").Value());
    const rtl::Variant escolha = F_PesquisaGlobal5->Open(
        std::string("SELECT /*PRG #1754*/ R.ID_PROPRIEDADE_RURAL \"Código\","
                    " R.INSCRICAO_PRODUTOR \"Inscrição\", NVL(R.DESCRICAO, R.NOME) \"Nome\","
                    " R.ENDERECO \"Endereço\" FROM VELTA_PEC.PROPRIEDADE_RURAL R JOIN ") +
            (fornecedor ? "VELTA_MAT.FORNECEDOR P ON P.ID_ENTIDADE = R.ID_ENTIDADE"
                          " WHERE P.CODIGO_FORNECEDOR = :CODIGO"
                        : "VELTA_FIN.CLIENTE P ON P.ID_ENTIDADE = R.ID_ENTIDADE"
                          " WHERE P.CODIGO_CLIENTE = :CODIGO"),
        1, 4, 1, pgStyle::pgWordSearch, "", p);
    if (escolha.IsNull())
        return;
    // The edit state is needed twice: to write the property, and because DBEdit32Exit returns at
    // once without it.
    if (!Editando())
        nota.Edit();
    nota.FieldByName("ID_PROPRIEDADE_RURAL").SetValue(escolha);
    // Called directly so that the description and the state are filled right after the choice,
    // without waiting for the user to leave the field.
    DBEdit32Exit(&DBEdit32);
}

// A property's state (from its postal code's city) replaces the partner's.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit32Exit(Component*) {
    if (!Editando())
        return;
    db::Dataset& nota = Nota();
    // Removing the property clears just its description here; the state on the invoice is not
    // changed by this method.
    if (nota.FieldByName("ID_PROPRIEDADE_RURAL").IsNull()) {
        Limpa(nota, {"DESC_PROPRIEDADE_RURAL"});
        return;
    }
    db::Params p;
    p.CreateParam("PROPRIEDADE").SetValue(nota.FieldByName("ID_PROPRIEDADE_RURAL").Value());
    // The city is reached through the postal code, and both joins are outer ones: a property with
    // no known postal code or city still returns its description, with a null state.
    const auto linha = framework::FirstRow(
        SqlLines({
            "SELECT /*PRG #1754*/ NVL(R.DESCRICAO, R.NOME) DESCRICAO, CI.UF",
            "  FROM VELTA_PEC.PROPRIEDADE_RURAL R",
            "  LEFT JOIN VELTA_FIN.CEP CE ON CE.CEP = R.CEP",
            "  LEFT JOIN VELTA_FIN.CIDADE CI ON CI.CODIGO_CIDADE = CE.CODIGO_CIDADE",
            " WHERE R.ID_PROPRIEDADE_RURAL = :PROPRIEDADE",
        }),
        p);
    if (!linha)
        return;
    if (db::Field* f = nota.FindField("DESC_PROPRIEDADE_RURAL"))
        f->SetValue(linha->Field("DESCRICAO"));
    // A property whose city is not known leaves the partner's state.
    if (!linha->Field("UF").IsNull())
        nota.FieldByName("UF_CLIENTE_FORNECEDOR").SetValue(linha->Field("UF"));
}
