/*
 * Gives the name of a reachability value as text; a value outside the enumerators falls through
 * the switch and yields "NotReachable".
 */
#include "engine/device/DeviceServices.h"

namespace limber {

std::string_view networkReachabilityName(NetworkReachability reachability) {
    switch (reachability) {
    case NetworkReachability::NotReachable: return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    return "NotReachable";
}

} // namespace limber
