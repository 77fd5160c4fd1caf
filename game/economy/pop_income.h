// The factor on what one pop pays: the rewarded boosts' GManager.moneyMultiplier times the third
// day's income boost. Kernels pay by it and the income label shows it, so the label always reads
// what a pop of the income asset's value pays.
#pragma once

namespace pw {

// 1 with neither boost (or no game manager in the scene).
float PopIncomeMultiplier();

}  // namespace pw
