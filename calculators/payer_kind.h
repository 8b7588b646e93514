// Who pays a court fee: an individual person or a corporate person (an organization).
#pragma once

enum class PayerKind { Individual = 0, Corporate = 1 };
