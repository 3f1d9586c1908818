/*
 * Asks the user for the key of a service invoice and writes it on the rejected row of that number
 * in the kit's own database. Informar creates the form, fills in the number, which the user cannot
 * edit, shows it modally and frees it. B_OKClick checks the key, then the two settings, and opens
 * the database after both checks pass. The form closes through OK once the update has run; a
 * refused key or setting leaves it open for another try. F_eDocSetaChaveNFSe points at the current
 * dialog, and the destructor clears it.
 */
#include "edoc/kit/nfse/U_eDocSetaChaveNFSe.h"

#include <algorithm>
#include <cctype>

#include "framework/RolePassword.h"
#include "platform/db/Params.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_eDocSetaChaveNFSe* F_eDocSetaChaveNFSe = nullptr;

TF_eDocSetaChaveNFSe::TF_eDocSetaChaveNFSe(Component* AOwner)
    : TFilter(AOwner, "F_eDocSetaChaveNFSe") {
    SetCaption("Informe Chave NFSe");
    SetWidth(520);
    SetPosition(Position::poScreenCenter);
    Label1.SetParent(this);
    Label1.SetCaption("Informe Chave Consultada na Prefeitura");
    Label2.SetParent(this);
    Label2.SetWordWrap(true);
    Label2.SetAutoSize(false);
    Label2.SetWidth(500);
    Label2.SetHeight(64);
    Label2.SetCaption(
        "É necessário informar manualmente a chave da nota consultada na prefeitura. Porque por "
        "algum motivo a prefeitura não retornou essa chave da nota que é composta por 8 letras "
        "separadas por um hifen, por exemplo: ABCD-XYZW");
    Label3.SetParent(this);
    Label3.SetCaption("Chave");
    edChave.SetParent(this);
    edChave.SetCharCase(EditCharCase::ecUpperCase);
    edChave.SetTabOrder(0);
    Label4.SetParent(this);
    Label4.SetCaption("NFSe");
    edNFSe.SetParent(this);
    edNFSe.SetEnabled(false);
}

// The pointer is cleared when it still names this object, so destroying an older dialog does not
// lose a newer one.
TF_eDocSetaChaveNFSe::~TF_eDocSetaChaveNFSe() {
    if (F_eDocSetaChaveNFSe == this)
        F_eDocSetaChaveNFSe = nullptr;
}

void TF_eDocSetaChaveNFSe::B_OKClick(Component* /*Sender*/) {
    const std::string chave = rtl::UpperCase(rtl::Trim(edChave.Text()));
    const std::string rps = rtl::Trim(edNFSe.Text());
    // The length counts the hyphen: " abcd-xyzw " becomes "ABCD-XYZW", 9 characters, and passes.
    // An empty number gets the same message, and the user cannot fill it in because edNFSe is
    // disabled.
    if (chave.size() < 8 || rps.empty()) {
        MessageDlg("Informe a chave!", MsgDlgType::mtWarning, mbOK);
        return;
    }
    const std::string base = rtl::Trim(ValorConfiguracaoVelta("EDOC_NFSE_BASE"));
    const std::string municipio = rtl::Trim(ValorConfiguracaoVelta("EDOC_NFSE_MUNICIPIO_IBGE"));
    // The cast to unsigned char matters: std::isdigit is undefined for negative values, which
    // accented bytes can give with a signed char.
    if (base.empty() || municipio.size() != 7 ||
        !std::all_of(municipio.begin(), municipio.end(),
                     [](unsigned char c) { return std::isdigit(c) != 0; })) {
        MessageDlg(
            "Atenção! A base de NFS-e do kit fiscal (EdocNFSe) não está configurada nesta "
            "instalação: informe EDOC_NFSE_BASE e EDOC_NFSE_MUNICIPIO_IBGE (código IBGE do "
            "município, 7 dígitos) na configuração.",
            MsgDlgType::mtWarning, mbOK);
        return;
    }
    const rtl::TDateTime hoje = rtl::Date();
    db::Params p;
    // Key, date at midnight, a fixed 1 and the municipality, joined by underscores. With key
    // ABCD-XYZW on 5 March 2024 and municipality 1234567 the text is "ABCD-XYZW_05/03/2024
    // 00:00:00_1_1234567".
    p.CreateParam("PROTOCOLO")
        .SetAsString(chave + "_" + rtl::FormatDateTime("dd/mm/yyyy", hoje) + " 00:00:00_1_" +
                     municipio);
    p.CreateParam("DATA").SetAsDateTime(hoje);
    p.CreateParam("RPS").SetAsString(rps);
    // Closed first so that Open connects with the base just read from the settings.
    Database1.Close();
    Database1.Params().SetValue("SERVER NAME", base);
    Database1.Open();
    // Closes the database on leaving the method, also when the update throws.
    struct Fecha {
        db::Database& d;
        ~Fecha() { d.Close(); }
    } fecha{Database1};
    // The situation filter leaves rows that are not REJEITADA untouched, so applying a key twice
    // does not rewrite the row. The number shown in the dialog both finds the row and becomes its
    // nnota.
    Database1.ExecSQL(
        "UPDATE TspdNFSe SET nprotocolo = :PROTOCOLO, dtautorizacao = :DATA, nnota = :RPS, "
        "codverificacao = '', situacao = 'ENVIADA' WHERE nrps = :RPS AND situacao = 'REJEITADA'",
        p);
    MessageDlg("Ok, chave aplicada!", MsgDlgType::mtInformation, mbOK);
    SetModalResult(mrOk);
}

VELTA_REGISTER_FORM(TF_eDocSetaChaveNFSe)

void TF_eDocSetaChaveNFSe::Informar(Component* owner, const std::string& numero) {
    // The modal result is not handed back: the caller cannot tell OK from a cancelled dialog and
    // must look up the invoice's state itself.
    F_eDocSetaChaveNFSe = Create<TF_eDocSetaChaveNFSe>(owner);
    F_eDocSetaChaveNFSe->edNFSe.SetText(numero);
    try {
        F_eDocSetaChaveNFSe->ShowModal();
    } catch (...) {
        Free(F_eDocSetaChaveNFSe);
        throw;
    }
    Free(F_eDocSetaChaveNFSe);
}
