#pragma once

// What the two line dialogs of the marchant distribution ("Detalhes
// Distribuição") share: the product, quantity and unit price fields bound to
// the screen's current line, the product looked up among what remains of the
// order, and the quantity capped at what remains plus the line's own old
// quantity. TF_DistribuicaoMarchantDetalhe (by quantity) and
// TF_DistribuicaoMarchantDetalhePeso (by weight) add their own rules.

#include <string>
#include <vector>

#include "framework/forms/C_DetailGrid2.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

class TDistribuicaoMarchantComum;

class TDistribuicaoMarchantLinha : public TF_DetailGrid2 {
public:
    TDistribuicaoMarchantLinha(velta::ui::Component* AOwner, std::string name);

    velta::ui::Label Label1{this, "Label1"};
    velta::ui::DBEdit DBEdit1{this, "DBEdit1"};
    velta::ui::SpeedButton b_produto{this, "b_produto"};
    velta::ui::Label Label_Descricao{this, "Label_Descricao"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::DBEdit DBEdit2{this, "DBEdit2"};
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::DBEdit DBEdit3{this, "DBEdit3"};

    // What remains of one product code of the order.
    velta::db::Query Q_Produto{"Q_Produto"};

    // Binds the fields to the screen's line; with an old quantity the focus
    // starts on the quantity and the product's remainder is read.
    void FormShow(velta::ui::Component* Sender) override;
    void DBEdit1KeyDown(velta::ui::Component* Sender, velta::ui::Word& Key,
                        velta::ui::ShiftState Shift);

protected:
    // The distribution screen of the variant; nullptr when none is open.
    virtual TDistribuicaoMarchantComum* Tela() const = 0;
    // The fields bound to the screen's line.
    virtual std::vector<velta::ui::DBEdit*> Campos();
    // A warning of the variant's kind.
    virtual void Aviso(const std::string& texto) = 0;
    bool AbreProduto(const std::string& codigo);
    // The product code typed on the line: another code drops the line's old
    // quantity; an empty one cancels the line and closes the dialog; one not
    // among what remains is warned about. True when the product was found
    // (its description and key then fill the line when some remains).
    bool ProdutoDaLinha();
    // The quantity typed is capped at what remains plus the line's old
    // quantity, with a warning.
    void LimitaQuantidade();
    // The product code the edited line had when the dialog was shown.
    std::string codigoProduto_;
};
