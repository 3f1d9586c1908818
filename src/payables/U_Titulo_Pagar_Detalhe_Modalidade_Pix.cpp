// The PIX pages of the payment-modality dialog (Itaú, Bradesco CNAB 240,
// Sofisa, Banrisul): the key length by kind, what may be typed, the check
// when a key is left, and the same check on the row before it is stored.

#include "payables/ChavePix.h"
#include "payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::payables;

namespace {

struct PaginaPix {
    const char* grupo;
    const char* chave;
    bool trocaLimpa;  // a change of kind empties the key
};

constexpr PaginaPix kPaginasPix[] = {
    {"cxTipoChave", "memoChave", true},
    {"cxDBRG_tipo_chave_pix", "DBM_chave_pix", false},
    {"ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix", false},
    {"ckb_Banrisul_tipo_chave_pix", "edt_Banrisul_chave_pix", false},
};

bool EmEdicao(const db::Dataset& d) {
    return d.State() == db::DatasetState::Edit || d.State() == db::DatasetState::Insert;
}

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::LigaPix() {
    for (const PaginaPix& p : kPaginasPix) {
        auto& grupo = Controle<DBRadioGroup>(p.grupo);
        auto& chave = Controle<CustomEdit>(p.chave);
        const bool limpa = p.trocaLimpa;
        auto clique = std::move(grupo.OnClick);
        grupo.OnClick = [this, &grupo, &chave, limpa, clique](Component* Sender) {
            chave.SetMaxLength(TamanhoChavePix(TipoChavePixDoItem(grupo.ItemIndex())));
            if (limpa) {
                chave.SetText("");
                db::Dataset* q = Linha();
                if (q != nullptr && EmEdicao(*q))
                    q->FieldByName("CHAVE_PIX").Clear();
            }
            if (clique)
                clique(Sender);
        };
        chave.OnKeyPress = [&grupo, &chave](Component*, KeyChar& Key) {
            const TipoChavePix tipo = TipoChavePixDoItem(grupo.ItemIndex());
            chave.SetMaxLength(TamanhoChavePix(tipo));
            std::string texto = chave.Text();
            if (!TeclaChavePix(tipo, texto, Key)) {
                Key = 0;
                return;
            }
            if (texto != chave.Text()) {
                chave.SetText(texto);
                chave.SetSelStart(static_cast<int>(texto.size()));
            }
        };
        chave.OnExit = [this, &chave](Component*) { ConfereChavePix(&chave); };
    }
    ckb_Banrisul_tipo_chave_pix.OnClick =
        [this, anterior = std::move(ckb_Banrisul_tipo_chave_pix.OnClick)](Component* Sender) {
            if (anterior)
                anterior(Sender);
            ckb_Banrisul_tipo_chave_pixClick(Sender);
        };
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBM_chave_pixExit(Component*) {
    ConfereChavePix(nullptr);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ConfereChavePix(CustomEdit* chave) {
    db::Dataset* q = Linha();
    if (q == nullptr || !q->Active())
        return;
    const TipoChavePix tipo = TipoChavePixDoCodigo(q->FieldByName("TIPO_CHAVE").AsString());
    const std::string texto =
        chave != nullptr ? chave->Text() : q->FieldByName("CHAVE_PIX").AsString();
    if (const auto recusa = RecusaChavePix(tipo, texto)) {
        MessageBox(*recusa, ".:: Advertência ::.", MB_OK | MB_ICONERROR);
        rtl::Abort();
    }
    const std::string maiusculas = rtl::AnsiUpperCase(texto);
    if (chave != nullptr && chave->Text() != maiusculas)
        chave->SetText(maiusculas);
    db::Field& campo = q->FieldByName("CHAVE_PIX");
    if (EmEdicao(*q) && !campo.IsNull() && campo.AsString() != maiusculas)
        campo.SetAsString(maiusculas);
}
