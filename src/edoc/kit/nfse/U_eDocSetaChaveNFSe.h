#pragma once

// TF_eDocSetaChaveNFSe ("Informe Chave NFSe"): the verification key of a
// service invoice that the city hall authorised without sending its key
// back. The user types the key (at least 8 characters, as "ABCD-XYZW"); OK
// marks the rejected RPS of the number in `edNFSe` as sent in the fiscal
// kit's NFS-e table (TspdNFSe of the kit's NFS-e database).
//
// The kit's database and the IBGE code of the issuing municipality are
// settings of the installation: EDOC_NFSE_BASE (the database file) and
// EDOC_NFSE_MUNICIPIO_IBGE (seven digits), in velta.conf or as VELTA_...
// environment variables.

#include <string>

#include "framework/search/C_Filter.h"
#include "platform/db/Database.h"
#include "platform/ui/StdCtrls.h"

class TF_eDocSetaChaveNFSe : public TFilter {
    VELTA_UI_CLASS("TF_eDocSetaChaveNFSe")
public:
    explicit TF_eDocSetaChaveNFSe(velta::ui::Component* AOwner);
    ~TF_eDocSetaChaveNFSe() override;

    velta::ui::Label Label1{this, "Label1"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::Edit edChave{this, "edChave"};
    velta::ui::Label Label4{this, "Label4"};
    velta::ui::Edit edNFSe{this, "edNFSe"};
    // The kit's NFS-e database; open only while a key is applied.
    velta::db::Database Database1{"EdocNFSe"};

    void B_OKClick(velta::ui::Component* Sender) override;

    // The dialog shown modally for the document `numero` and freed however
    // it ends.
    static void Informar(velta::ui::Component* owner, const std::string& numero);
};

extern TF_eDocSetaChaveNFSe* F_eDocSetaChaveNFSe;
