#pragma once

// The vocabularies of the MultiCTe stores: the service's load situations
// (stored by name), the CT-e and MDF-e situations (stored as one letter)
// and the cancellation outcomes, with the texts the console shows.

#include <string>
#include <string_view>

namespace velta::logistics::multicte {

// "Na Logística" for "NaLogistica", ...; "Aguardando Envio" for an empty or
// unknown name.
std::string DescricaoSituacaoCarga(std::string_view nome);
// The letter of a SituacaoCTeSefaz ("Autorizada" → "A"); "" when unknown.
std::string LetraSituacaoCTe(std::string_view valor);
// "Autorizada", "Cancelada", ... for a stored CT-e letter; "" for none.
std::string DescricaoSituacaoCTe(std::string_view letra);
// The letter of a StatusMDFe ("Encerrado" → "A"); "" when unknown.
std::string LetraSituacaoMDFe(std::string_view valor);
// The console's text of a stored MDF-e letter ("Não Emitido" otherwise).
std::string DescricaoSituacaoMDFe(std::string_view letra);
// The letter of a RetornoSolicitacaoCancelamento ("Cancelada" → "C").
std::string LetraCancelamento(std::string_view valor);

}  // namespace velta::logistics::multicte
